#include "ui/GroupFrame.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>

void UseCaptionFrame(QGroupBox* group)
{
    // One style object for the whole run, owned by the application; without the "Windows" style
    // the group keeps the application's own.
    static QStyle* const frames = [] {
        QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style)
            style->setParent(qApp);
        return style;
    }();
    if (frames)
        group->setStyle(frames);
}
