#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {

// The phone's numbering.
enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1 };

// A scrolling column of rows. reloadData asks the data source for every row (the table keeps
// them all as subviews, stacked from the top at the table's width) and sets the content size;
// cells of the previous load wait for reuse. The first layout loads the data when nobody has.
// A tap on a row selects it and tells the delegate.
class TableView : public ScrollView {
public:
    static constexpr double kDefaultRowHeight = 44;

    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
        dataSource_ = std::move(dataSource);
    }
    // Also the scroll view's delegate.
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style) { separatorStyle_ = style; }

    void reloadData();
    // A cell waiting for reuse under the identifier; empty when there is none.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

    // As of the last load.
    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::optional<Rect> rectForRowAtIndexPath(IndexPath indexPath) const;

    // Selection by code does not tell the delegate.
    void selectRowAtIndexPath(std::optional<IndexPath> indexPath);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }

    void layoutSubviews() override;
    void touchesBegan(const Touch& touch) override;

private:
    struct Row {
        IndexPath indexPath;
        Rect frame;
        std::shared_ptr<TableViewCell> cell;
    };
    void keepForReuse(const std::shared_ptr<TableViewCell>& cell);
    const Row* rowAt(IndexPath indexPath) const;
    const Row* rowHolding(const View& view) const;

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    double rowHeight_ = kDefaultRowHeight;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    bool loaded_ = false;
    std::vector<int> rowsPerSection_;
    std::vector<Row> rows_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusable_;
    std::optional<IndexPath> selected_;
};

}  // namespace ui
