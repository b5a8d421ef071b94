/*
 * Decides whether the native layers need painting by comparing the model with the one last
 * painted, and counts paints.
 */
#include "platform/desktop/PaintedState.h"

#include <cstdlib>
#include <fstream>

namespace desktop {

PaintedState::PaintedState() {
    if (const char* file = std::getenv("DIZUVODOVA_PAINT_LOG"); file && *file) log_ = file;
}

bool PaintedState::needsPaint(const Model& now) const {
    // The first frame always paints, and so does every frame whose content changes with time.
    return !last_ || now.changesWithTime || !(*last_ == now);
}

void PaintedState::painted(const Model& now) {
    last_ = now;
    ++paints_;
    if (log_) std::ofstream(*log_, std::ios::app) << "native paint\n";
}

}  // namespace desktop
