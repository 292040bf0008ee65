#pragma once
// Key preview: a window sees every key pressed in it before the control that has the focus. The
// filter listens to the whole application, so that controls made later (the editor of a table
// cell) are covered too, and keeps to its own window; it lives as long as the window.
//
// A key the window leaves alone then gets the desktop's accelerator rule: a letter typed without
// Ctrl, Alt or Meta while a button of the window has the focus presses the window's button of that
// accelerator letter, as Alt with the letter would. In any other control the letter is input.

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

class TKeyPreview final : public QObject {
public:
    // `preview` returns true when it took the key; the key then goes no further.
    TKeyPreview(QWidget* window, std::function<bool(QKeyEvent&)> preview);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PressAcceleratorAlone(const QKeyEvent& event) const;

    QWidget* window_;
    std::function<bool(QKeyEvent&)> preview_;
};
