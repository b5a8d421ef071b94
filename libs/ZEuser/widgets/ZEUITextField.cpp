/*
 * Constructs the account entry on the platform text field's frame.
 */
#include "libs/ZEuser/widgets/ZEUITextField.h"

ZEUITextField::ZEUITextField(const ui::Rect& frame) : ui::TextField(frame) {}
