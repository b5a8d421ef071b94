#pragma once

#include "platform/ui/TextField.h"

// The inner entry of every account field; the account library's own text-field class, with no
// behaviour beyond the platform's.
class ZEUITextField : public ui::TextField {
public:
    explicit ZEUITextField(const ui::Rect& frame = {});
};
