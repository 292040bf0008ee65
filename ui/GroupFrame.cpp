#include "ui/GroupFrame.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

void UseCaptionFrame(QGroupBox* group)
{
    // One style object for the whole run, owned by the application object; made again should a
    // later application object need it. Without the "Windows" style the group keeps the
    // application's own.
    static QPointer<QStyle> frames;
    if (!frames) {
        frames = QStyleFactory::create(QStringLiteral("Windows"));
        if (frames)
            frames->setParent(qApp);
    }
    if (frames)
        group->setStyle(frames);
}
