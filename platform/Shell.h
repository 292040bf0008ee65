#pragma once
// Asks the desktop to open a "mailto:" address with the user's mail program. The result is not
// looked at: without a handler nothing happens.

#include <QString>

void OpenMailTo(const QString& address);
