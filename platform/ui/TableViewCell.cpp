/*
 * Builds a cell whose content view is its first subview and is refitted to the cell's bounds on
 * every layout.
 */
#include "platform/ui/TableViewCell.h"

namespace ui {

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(Rect(0, 0, 320, 44))) {
    addSubview(contentView_);
}

void TableViewCell::layoutSubviews() {
    contentView_->setFrame(Rect(Point{}, bounds().size));
}

}  // namespace ui
