#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

// The phone's numbering.
enum class TableViewCellStyle { Default = 0 };
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2 };

// One row of a table. Its content view fills it; subclasses that lay themselves out call
// TableViewCell::layoutSubviews first. A table keeps cells it no longer shows for reuse under
// their reuse identifier.
class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }

    void layoutSubviews() override;

private:
    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    bool selected_ = false;
};

}  // namespace ui
