#pragma once
// Controls placed the way every window's layout gives them: a name, a rectangle in pixels, a
// caption with its accelerator and a hint.

#include <QRect>

class QAbstractButton;
class QPushButton;
class QWidget;

// Enter presses the button while it has the focus, as on the desktop the layouts were drawn for.
// Its accelerator presses it at once (see ClickAtOnce).
QPushButton* AddButton(QWidget* parent, const char* name, const QRect& geometry, const char* caption,
                       const char* hint);

// The button's accelerator presses it there and then, as a click of the mouse does. Qt would
// animate the press and act a tenth of a second later, by which time a key typed meanwhile may
// have closed or covered the window the button belongs to.
void ClickAtOnce(QAbstractButton* button);
