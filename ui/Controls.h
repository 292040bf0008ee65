#pragma once
// Controls placed the way every window's layout gives them: a name, a rectangle in pixels, a
// caption with its accelerator and a hint.

#include <QRect>

class QAbstractButton;
class QLineEdit;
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

// Makes `button` the default button of its window, which need not be a dialog; call it once the
// window's buttons all stand. On the desktop the layouts were drawn for, a focused button wears
// the default button's look, and while no button has the focus the default button wears it
// again. Outside a dialog Qt takes that look from an automatic default button for good once it
// has lost the focus; so the window's buttons stop being automatic default buttons for Qt, and
// the look follows the focus as described. Enter presses the focused button, as before.
void KeepDefaultButton(QPushButton* button);

// A single-line edit box on that desktop keeps only the first line of a text pasted or dropped
// into it, and undo takes the paste back. Qt would take the line breaks in and show them as
// blanks, and the checks would then quote a text broken over two lines.
void KeepToOneLine(QLineEdit* edit);
