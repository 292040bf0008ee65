#pragma once
// Asks the desktop to open a "mailto:" address with the user's mail program. The result is not
// looked at: without a handler nothing happens. On Windows the shell performs "open" on the
// address, with the program's main window as the parent of anything it shows.

#include <QString>

void OpenMailTo(const QString& address);
