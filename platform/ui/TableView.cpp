/*
 * Shows a table by asking its data source for every row at once and keeping each cell as a subview
 * at a fixed frame, stacked from the top. reloadData rebuilds rows_ and rowsPerSection_, which
 * every lookup and count reads. Cells it removes go into reusable_ by identifier, so the data
 * source can dequeue them during the same reload. Later layouts only widen the stored frames, and
 * a touch finds its row by walking up from the touched view.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/ui/Touch.h"

namespace ui {

TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) {}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    // The base class and this class keep the same weak pointer, so scroll and table callbacks
    // reach one object.
    ScrollView::setDelegate(delegate);
    delegate_ = std::move(delegate);
}

void TableView::reloadData() {
    // Keeps the table alive while data source and delegate calls run, in case they drop its last
    // other owner.
    auto keep = weak_from_this().lock();
    loaded_ = true;
    // Old cells are pooled before the source is asked, so its cell requests below can dequeue
    // them.
    for (auto& row : rows_) {
        if (!row.cell) continue;
        row.cell->removeFromSuperview();
        keepForReuse(row.cell);
    }
    rows_.clear();
    rowsPerSection_.clear();
    selected_.reset();

    auto source = dataSource_.lock();
    // Negative counts count as zero; with no data source there are no sections.
    const int sections = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    double top = 0;
    for (int section = 0; section < sections; ++section) {
        const int rows = std::max(0, source->tableViewNumberOfRowsInSection(*this, section));
        rowsPerSection_.push_back(rows);
        for (int row = 0; row < rows; ++row) {
            const IndexPath indexPath{section, row};
            double height = rowHeight_;
            if (auto delegate = delegate_.lock()) {
                height = delegate->tableViewHeightForRowAtIndexPath(*this, indexPath)
                             .value_or(rowHeight_);
            }
            // Each frame is fixed here: y is the sum of the earlier heights, so with 44-high rows,
            // row 2 starts at 88.
            const Rect frame(0, top, bounds().width(), height);
            auto cell = source->tableViewCellForRowAtIndexPath(*this, indexPath);
            if (cell) {
                cell->setFrame(frame);
                addSubview(cell);
            } else {
                ns::log("table: no cell for row " + std::to_string(section) + "." +
                        std::to_string(row));
            }
            // A row is kept even without a cell, so index paths, frames and the content height
            // still count it.
            rows_.push_back(Row{indexPath, frame, cell});
            top += height;
        }
    }
    setContentSize({bounds().width(), top});
}

void TableView::keepForReuse(const std::shared_ptr<TableViewCell>& cell) {
    // A cell with an empty identifier is not pooled and goes once nothing else holds it.
    if (cell->reuseIdentifier().empty()) return;
    cell->setSelected(false);
    reusable_[cell->reuseIdentifier()].push_back(cell);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
    auto found = reusable_.find(identifier);
    if (found == reusable_.end() || found->second.empty()) return nullptr;
    // Last in, first out.
    auto cell = found->second.back();
    found->second.pop_back();
    return cell;
}

int TableView::numberOfSections() const {
    return static_cast<int>(rowsPerSection_.size());
}

int TableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return rowsPerSection_[static_cast<std::size_t>(section)];
}

const TableView::Row* TableView::rowAt(IndexPath indexPath) const {
    auto found = std::find_if(rows_.begin(), rows_.end(),
                              [&](const Row& row) { return row.indexPath == indexPath; });
    return found == rows_.end() ? nullptr : &*found;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) const {
    const Row* row = rowAt(indexPath);
    return row ? row->cell : nullptr;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    const Row* row = rowHolding(cell);
    // rowHolding also matches a row whose cell contains this one, so only a row holding this very
    // cell counts.
    if (!row || row->cell.get() != &cell) return std::nullopt;
    return row->indexPath;
}

std::optional<Rect> TableView::rectForRowAtIndexPath(IndexPath indexPath) const {
    const Row* row = rowAt(indexPath);
    if (!row) return std::nullopt;
    return row->frame;
}

void TableView::selectRowAtIndexPath(std::optional<IndexPath> indexPath) {
    // The old cell is deselected before selected_ changes, while its index path is still known.
    if (selected_) {
        if (auto cell = cellForRowAtIndexPath(*selected_)) cell->setSelected(false);
    }
    // A path with no loaded row clears the selection.
    selected_ = indexPath && rowAt(*indexPath) ? indexPath : std::nullopt;
    if (selected_) {
        if (auto cell = cellForRowAtIndexPath(*selected_)) cell->setSelected(true);
    }
}

void TableView::layoutSubviews() {
    // The first layout loads when nobody has called reloadData; later layouts keep the rows and
    // their heights.
    if (!loaded_) {
        reloadData();
        return;
    }
    for (auto& row : rows_) {
        // Only the width follows the bounds; heights and the content height stay as loaded.
        row.frame.size.width = bounds().width();
        if (row.cell) row.cell->setFrame(row.frame);
    }
    setContentSize({bounds().width(), contentSize().height});
}

const TableView::Row* TableView::rowHolding(const View& view) const {
    // Walks up from the touched view through its superviews, so a touch on a view inside a cell's
    // content view still finds that cell's row.
    for (const View* cursor = &view; cursor; cursor = cursor->superview().get()) {
        auto found = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const Row& row) { return row.cell.get() == cursor; });
        if (found != rows_.end()) return &*found;
    }
    return nullptr;
}

void TableView::touchesBegan(const Touch& touch) {
    const Row* row = touch.view() ? rowHolding(*touch.view()) : nullptr;
    if (!row) {
        // Touches outside every row go to the scroll view.
        ScrollView::touchesBegan(touch);
        return;
    }
    auto keep = weak_from_this().lock();
    // Copied out because the delegate may reload the table, which clears rows_ and leaves row
    // pointing at nothing.
    const IndexPath indexPath = row->indexPath;
    selectRowAtIndexPath(indexPath);
    if (auto delegate = delegate_.lock())
        delegate->tableViewDidSelectRowAtIndexPath(*this, indexPath);
}

}  // namespace ui
