#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace ui {
class AlertView;
class View;
}  // namespace ui

namespace desktop {

// What the native layers were last painted from, so a frame in which the model drew nothing new
// (a burst of page commands under a still panel) paints nothing. The model's drawing stamps tell
// a changed tree; a turning spinner or a blinking caret change with time alone. DIZUVODOVA_PAINT_LOG names a file
// that gets a line for each paint, for the bridge benchmark to count. Main thread only.
class PaintedState {
public:
    struct Model {
        const ui::View* root = nullptr;    // the painted tree's root, or nothing
        std::uint64_t stamp = 0;           // its drawing stamp
        const ui::AlertView* alert = nullptr;
        const ui::View* lowestUpperPage = nullptr;  // the page native views are painted over
        std::array<int, 4> upperPagesExtent{};      // where the pages over native views lie
        bool changesWithTime = false;               // a turning spinner, a blinking caret
        friend bool operator==(const Model&, const Model&) = default;
    };

    PaintedState();

    bool needsPaint(const Model& now) const;
    // After a paint; `now` read after it, since painting may lay the tree out.
    void painted(const Model& now);
    std::size_t paints() const { return paints_; }

private:
    std::optional<Model> last_;
    std::optional<std::filesystem::path> log_;
    std::size_t paints_ = 0;
};

}  // namespace desktop
