#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

void OpenMailTo(const QString& address)
{
    // The address is the URL's path as it stands: a "?" or "#" in it is part of the address and
    // cannot add mail headers or cut it short, and a "%" is no escape.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address, QUrl::DecodedMode);
    // Whether a mail program took the request is of no interest: without one nothing happens.
    QDesktopServices::openUrl(url);
}
