#pragma once

namespace ui {

// Whether a change of screen is animated; an enum so call sites read as what they do.
enum class Animated { No, Yes };

}  // namespace ui
