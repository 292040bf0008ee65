/*
 * Paints two one-pixel rows in the palette's dark and light colours, so the line follows the
 * colour scheme.
 */
#include "ui/Bevel.h"

#include <QPainter>

TBevel::TBevel(QWidget* parent, const QRect& geometry) : QWidget(parent)
{
    setGeometry(geometry);
    // Otherwise the blank area below the line would also catch clicks meant for widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Both end points are drawn, so a width of 100 ends at x = 99.
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}
