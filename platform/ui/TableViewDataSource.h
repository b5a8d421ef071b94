#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

namespace ui {

class TableView;
class TableViewCell;

// Where a table's rows come from. One section unless said otherwise.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                          IndexPath indexPath) = 0;
};

}  // namespace ui
