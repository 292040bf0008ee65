#include "ui/KeyPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

TKeyPreview::TKeyPreview(QWidget* window, std::function<bool(QKeyEvent&)> preview)
    : QObject(window), window_(window), preview_(std::move(preview))
{
    qApp->installEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != window_)
        return false;
    auto& key = *static_cast<QKeyEvent*>(event);
    return preview_(key) || PressAcceleratorAlone(key);
}

bool TKeyPreview::PressAcceleratorAlone(const QKeyEvent& event) const
{
    // With Alt the shortcut system presses the button; without it the letter counts only while a
    // button has the focus, since any other control takes the letter as input.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (!focus || focus->window() != window_)
        return false;
    const QString text = event.text();
    if (text.size() != 1 || !text.front().isLetterOrNumber())
        return false;
    const QKeySequence accelerator(QKeyCombination(Qt::AltModifier, Qt::Key(text.front().toUpper().unicode())));
    // A button's shortcut is the Alt form of the letter its caption underlines, unless the window
    // took that shortcut away to give the letter to another button. The buttons of the windows
    // this one owns are theirs, not its own.
    for (QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
        if (button->window() == window_ && button->shortcut() == accelerator && button->isVisible()
            && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}
