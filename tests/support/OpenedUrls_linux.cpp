/*
 * Registers the object as Qt's handler for one scheme, so matching URLs collect in its list.
 */
#include "tests/support/OpenedUrls.h"

#include <QDesktopServices>

OpenedUrls::OpenedUrls(const QString& scheme) : scheme_(scheme)
{
    QDesktopServices::setUrlHandler(scheme_, this, "Open");
}

OpenedUrls::~OpenedUrls()
{
    QDesktopServices::unsetUrlHandler(scheme_);
}

void OpenedUrls::Open(const QUrl& url)
{
    urls_ << url;
}
