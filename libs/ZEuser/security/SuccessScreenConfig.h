#pragma once

#include <optional>
#include <string>

#include "libs/ZEuser/security/SecurityLook.h"
#include "platform/ui/TextLayout.h"

// Where one element of a success screen goes in a layout column. x centres `centringWidth`
// (the element's own width unless given) and is not rounded; y follows `top`.
struct SuccessPlacement {
    enum class Top {
        Below,           // value: the gap under the element placed before (the bar first)
        BarScaled,       // value: times the bar's height, from the bar's y
        FromBottom,      // value: how far above the view's foot
        ScreenFraction,  // value: a fraction of the main screen's height
    };

    Top top;
    double value;
    std::optional<double> width;  // nothing: the label's fitted width, cut to a whole point
    double height;
    std::optional<double> centringWidth = std::nullopt;
};

// One layout column of a success screen; the elements are placed in this order.
struct SuccessLayout {
    SuccessPlacement logo;
    SuccessPlacement tipSuccess;
    std::optional<SuccessPlacement> tipSuggest;
    SuccessPlacement actionBtn;
    // Set on both labels in this column's pass, and kept afterwards.
    std::optional<double> labelFont = std::nullopt;
};

// What the button of a success screen does.
enum class SuccessAction {
    Review,     // posts "NOTF_REVIEW"
    CloseView,  // posts "NOTF_CLOSEVIEW"
    BoundPhone  // retitles the root's phone entry when it can, then pops to the root, animated
};

// A label's text and looks; a font size of nothing keeps the platform's default.
struct SuccessLabel {
    const char* text;
    std::optional<double> phoneFont;
    std::optional<double> tabletFont;
    int lines = 1;
    ui::TextAlignment alignment = ui::TextAlignment::Left;
    ui::LineBreakMode lineBreak = ui::LineBreakMode::TailTruncation;
};

// Everything in which the four success screens differ.
struct SuccessScreenConfig {
    const char* title;
    // Picture names by column, chosen at creation.
    FourColumns<const char*> logo;
    FourColumns<const char*> buttonBackground;
    SuccessLabel tipSuccess;
    std::optional<SuccessLabel> tipSuggest;
    std::optional<double> phoneButtonFont;
    std::optional<double> tabletButtonFont;
    SecurityLook::LayoutRule layoutRule;
    FourColumns<SuccessLayout> layouts;
    SuccessAction action;
};
