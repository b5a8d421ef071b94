#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>

#include "platform/render/FontBook.h"
#include "platform/render/TextBlock.h"
#include "platform/ui/Font.h"

namespace render {

// Texts shaped on one line once and drawn frame after frame. While a field edits, the window is
// painted every frame for its caret's blink: the field's text is shaped again only when it has
// changed. Keeps the lines drawn most recently. Main thread only.
class LineCache {
public:
    explicit LineCache(FontBook& fonts) : fonts_(fonts) {}
    LineCache(const LineCache&) = delete;
    LineCache& operator=(const LineCache&) = delete;

    // The text on one line in the font, from the left; valid until the next call.
    const TextBlock& line(const std::string& text, const ui::Font& font);

private:
    // More than the fields of any screen.
    static constexpr std::size_t kLinesKept = 16;
    struct Line {
        std::string text;
        ui::Font font;
        std::unique_ptr<TextBlock> block;
    };

    FontBook& fonts_;
    std::list<Line> lines_;  // the most recently drawn first
};

}  // namespace render
