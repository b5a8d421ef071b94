#pragma once

#include <pango/pango.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/ui/Font.h"

namespace render {

// The faces the screens' fonts are drawn in and the Pango context texts are shaped in. Every
// font is drawn in one face that carries Chinese; a named family comes first where the system
// has it. Sizes are absolute, so one point is one user unit of the cairo context, and metrics
// are not hinted, so a text measures the same at every scale. Main thread only.
class FontBook {
public:
    static constexpr const char* kFamily = "WenQuanYi Micro Hei";

    FontBook();
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    PangoContext* context() const { return context_.get(); }
    // Made once per font and kept; owned by the book.
    const PangoFontDescription* description(const ui::Font& font);

private:
    struct ObjectUnref {
        void operator()(void* object) const;
    };
    struct DescriptionFree {
        void operator()(PangoFontDescription* description) const;
    };
    using Key = std::tuple<ui::Font::Kind, std::string, double>;

    std::unique_ptr<PangoContext, ObjectUnref> context_;
    std::map<Key, std::unique_ptr<PangoFontDescription, DescriptionFree>> descriptions_;
};

}  // namespace render
