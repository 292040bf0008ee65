#include "platform/Shell.h"
#include "platform/Shell_win.h"

#include <QApplication>
#include <QUrl>
#include <QWidget>

#include <shellapi.h>

#include <string>

namespace {

TShellExecute& Execute()
{
    static TShellExecute execute = &ShellExecuteW;
    return execute;
}

// The program's main window, the one every other window of it belongs to: the parent of what the
// shell shows, so that it is not left behind a window that has since closed, such as the About
// window the request came from.
HWND ApplicationWindow()
{
    QWidget* window = QApplication::activeWindow();
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window ? reinterpret_cast<HWND>(window->winId()) : nullptr;
}

}  // namespace

TShellExecute ReplaceShellExecute(TShellExecute execute)
{
    const TShellExecute previous = Execute();
    Execute() = execute ? execute : &ShellExecuteW;
    return previous;
}

void OpenMailTo(const QString& address)
{
    // The address is the URL's path as it stands, as on every desktop: a "?" or "#" in it is part
    // of the address and cannot add mail headers or cut it short.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address, QUrl::DecodedMode);
    const std::wstring file = url.toString(QUrl::FullyEncoded).toStdWString();
    // Whether a mail program took the request is of no interest: without one nothing happens.
    Execute()(ApplicationWindow(), L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
