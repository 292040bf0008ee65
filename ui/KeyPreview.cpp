#include "ui/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TKeyPreview::TKeyPreview(QWidget* window, std::function<bool(QKeyEvent&)> preview)
    : QObject(window), window_(window), preview_(std::move(preview))
{
    qApp->installEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == window_)
        return preview_(*static_cast<QKeyEvent*>(event));
    return false;
}
