/*
 * Converts the tap's root-space location into any view's coordinates, by way of the stored root.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace ui {

Point Touch::locationInView(const View& view) const {
    return view.convertPointFromView(locationInRoot_, root_.get());
}

}  // namespace ui
