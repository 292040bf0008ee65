#pragma once
// What the program's modal windows share: a fixed client area with only the close box in the
// caption bar (or, for a window that resizes, a client area of that size to start with, a frame
// to drag and a maximise box); key preview, so that FormKeyDown sees every key before the control
// that has the focus, and an accelerator letter pressed alone while a button has the focus presses the button
// of that letter (both as in every window of the program); Esc closes the window, whatever
// modifier keys are held; FormShow before each showing; the place of the first showing, centred
// over the main window, after which the window opens where the user left it; and on closing, the
// window that was active before it is active again.

#include <QDialog>
#include <QMargins>
#include <QPointer>

class QKeyEvent;

class TModalForm : public QDialog {
    Q_OBJECT

public:
    // The window every modal window centres over at its first showing, whichever window opens it.
    // Until one is set, a window centres over its parent's window, or the screen without a parent.
    // It is forgotten when that window is deleted.
    static void SetMainWindow(QWidget* window);

    void setVisible(bool visible) override;

    // What the desktop puts around the client area: the window's own frame once it has one, and
    // before that (some desktops add it only after the first showing) the frame of the window it
    // centres over, the best guess of the one the desktop will give it.
    QMargins FrameMargins() const;

protected:
    // Fixed and ToolWindow keep the client size; Sizeable starts at it and the user may resize.
    enum class TBorder { Fixed, ToolWindow, Sizeable };

    TModalForm(QWidget* parent, QSize clientSize, TBorder border);

    // Runs each time the window is about to be shown, before it becomes visible. An error it
    // raises goes to the default error handler, and the window opens all the same.
    virtual void FormShow() {}

private:
    // Sees every key press in the window first, whichever control it goes to: Esc closes the
    // window, whatever modifier keys are held; every other key passes on. Returns true when it
    // took the key.
    bool FormKeyDown(QKeyEvent* event);
    // The main window, or without one the window of the parent; null for neither.
    QWidget* WindowCentredOver() const;
    void PlaceAtFirstShowing();

    bool placed_ = false;
    QPointer<QWidget> opener_;
};
