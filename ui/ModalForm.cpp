#include "ui/ModalForm.h"

#include "platform/ErrorHandler.h"
#include "ui/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <exception>

namespace {

QPointer<QWidget>& StoredMainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void TModalForm::SetMainWindow(QWidget* window)
{
    StoredMainWindow() = window;
}

TModalForm::TModalForm(QWidget* parent, QSize clientSize, TBorder border) : QDialog(parent)
{
    if (border == TBorder::Sizeable) {
        // A frame to drag and a maximise box beside the close box; no minimise box on a modal
        // window.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        resize(clientSize);
        setSizeGripEnabled(true);
    } else {
        // Not resizable, and neither a minimise, a maximise nor a help box: only the close box.
        const Qt::WindowFlags kind = border == TBorder::ToolWindow ? Qt::Tool : Qt::Dialog;
        setWindowFlags(kind | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        setFixedSize(clientSize);
        setSizeGripEnabled(false);
    }
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    // A key that goes unused here travels on to the parents of its control and is offered again
    // at each; only a key that is taken stops.
    new TKeyPreview(this, [this](QKeyEvent& event) { return FormKeyDown(&event); });
}

void TModalForm::setVisible(bool visible)
{
    const bool opening = visible && !isVisible();
    const bool closing = !visible && isVisible();
    if (opening) {
        opener_ = QApplication::activeWindow();
        if (!placed_)
            PlaceAtFirstShowing();
        // Qt's showing of the window runs around this call and must not be unwound by an error:
        // it is reported here, and the window opens with what FormShow managed to set.
        try {
            FormShow();
        } catch (const std::exception& error) {
            HandleException(error);
        }
    }
    QDialog::setVisible(visible);
    // The window the user came from takes the keys again, with the focus where it was, even
    // where the desktop leaves activation to the program.
    if (closing && opener_ && opener_ != this && opener_->isVisible())
        opener_->activateWindow();
}

bool TModalForm::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

QWidget* TModalForm::WindowCentredOver() const
{
    if (QWidget* main = StoredMainWindow())
        return main;
    return parentWidget() ? parentWidget()->window() : nullptr;
}

QMargins TModalForm::FrameMargins() const
{
    for (const QWidget* window : {static_cast<const QWidget*>(this), static_cast<const QWidget*>(WindowCentredOver())}) {
        if (!window)
            continue;
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        if (!frame.isNull())
            return frame;
    }
    return {};
}

void TModalForm::PlaceAtFirstShowing()
{
    placed_ = true;
    const QWidget* over = WindowCentredOver();
    QRect area;
    if (over)
        area = over->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;

    QRect frame = geometry().marginsAdded(FrameMargins());
    frame.moveCenter(area.center());
    // A window larger than the one it centres over keeps its caption bar on the screen.
    move(std::max(frame.left(), 0), std::max(frame.top(), 0));
}
