#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

void OpenMailTo(const QString& address)
{
    // Whether a mail program took the request is of no interest: without one nothing happens.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address));
}
