#include "platform/Application.h"

#include "platform/FontLineMetrics.h"

#include <QFile>
#include <QFontDatabase>

// Only the regular face: Wine's bold one is barely heavier at 11 pixels, while the bold that Qt
// makes from the regular face reads as bold and keeps Tahoma's narrow widths.
void RegisterTahoma()
{
    QFile file(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    if (file.open(QIODevice::ReadOnly))
        QFontDatabase::addApplicationFontFromData(WithWindowsLineMetrics(file.readAll()));
}
