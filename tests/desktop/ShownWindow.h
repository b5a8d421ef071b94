#pragma once

#include <gtk/gtk.h>

namespace testing_support {

// The application's window this process shows, or null: the desktop tests' X input and
// screenshots act on it whatever other windows share the display.
GtkWidget* shownApplicationWindow();

}  // namespace testing_support
