/*
 * A drawing context for tests that draws nothing. It keeps a copy of each drawText call's string
 * and arguments in texts, appended in call order, so tests can check what a view drew and where.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/ui/DrawingContext.h"

namespace testing_support {

// Keeps what a view's drawRect drew, in order.
class RecordingDrawingContext : public ui::DrawingContext {
public:
    struct Text {
        std::string text;
        ui::Rect rect;
        ui::Font font;
        ui::Color color;
        ui::TextAlignment alignment;
    };

    void drawText(std::string_view text, const ui::Rect& rect, const ui::Font& font,
                  const ui::Color& color, ui::TextAlignment alignment) override {
        texts.push_back(Text{std::string(text), rect, font, color, alignment});
    }

    std::vector<Text> texts;
};

}  // namespace testing_support
