/*
 * Makes the controller's view a table and wires the controller in as its data source and delegate,
 * on load and again on each tableView() call.
 */
#include "platform/ui/TableViewController.h"

#include "platform/ui/Screen.h"

namespace ui {

std::shared_ptr<TableView> TableViewController::tableView() {
    auto table = std::dynamic_pointer_cast<TableView>(view());
    if (table) connect(*table);
    return table;
}

void TableViewController::loadView() {
    auto table = std::make_shared<TableView>(Screen::main().applicationFrame(), style_);
    connect(*table);
    setView(table);
}

void TableViewController::connect(TableView& table) {
    // A table that already has a data source is left alone, so wiring happens once.
    if (table.dataSource()) return;
    auto self = std::static_pointer_cast<TableViewController>(weak_from_this().lock());
    // Until a shared_ptr owns the controller, wiring waits for a later call.
    if (!self) return;
    table.setDataSource(std::weak_ptr<TableViewDataSource>(self));
    table.setDelegate(std::weak_ptr<TableViewDelegate>(self));
}

}  // namespace ui
