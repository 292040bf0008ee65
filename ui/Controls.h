#pragma once
// Controls placed the way every window's layout gives them: a name, a rectangle in pixels, a
// caption with its accelerator and a hint.

#include <QRect>

class QPushButton;
class QWidget;

// Enter presses the button while it has the focus, as on the desktop the layouts were drawn for.
QPushButton* AddButton(QWidget* parent, const char* name, const QRect& geometry, const char* caption,
                       const char* hint);
