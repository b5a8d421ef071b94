#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace ui {

// A controller whose view is a table, with itself as the table's data source and delegate.
// Subclasses answer the data source's questions; the defaults give an empty table.
class TableViewController : public ViewController,
                            public TableViewDataSource,
                            public TableViewDelegate {
public:
    explicit TableViewController(TableViewStyle style = TableViewStyle::Plain) : style_(style) {}

    // The view, loaded on first use, connected to this controller once the controller is shared
    // (a subclass constructor may use it before then).
    std::shared_ptr<TableView> tableView();

    void loadView() override;
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 0; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, IndexPath) override {
        return nullptr;
    }

private:
    void connect(TableView& table);

    TableViewStyle style_;
};

}  // namespace ui
