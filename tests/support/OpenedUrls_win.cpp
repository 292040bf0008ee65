#include "tests/support/OpenedUrls.h"

#include "platform/Shell_win.h"

namespace {

OpenedUrls* Catcher = nullptr;

// Takes the shell's place: what would reach the shell is recorded, and nothing starts.
HINSTANCE WINAPI Catch(HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, INT)
{
    if (Catcher && file)
        Catcher->Open(QUrl(QString::fromWCharArray(file)));
    // Above 32: the shell's word for a request it carried out.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

}  // namespace

OpenedUrls::OpenedUrls(const QString& scheme) : scheme_(scheme)
{
    Catcher = this;
    ReplaceShellExecute(&Catch);
}

OpenedUrls::~OpenedUrls()
{
    ReplaceShellExecute(nullptr);
    Catcher = nullptr;
}

void OpenedUrls::Open(const QUrl& url)
{
    if (url.scheme() == scheme_)
        urls_ << url;
}
