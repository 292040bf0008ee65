#include "ui/Startup.h"

#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "ui/ModalForm.h"
#include "ui/uMirdex_About.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdlib>
#include <exception>
#include <memory>

namespace {

void ForgetProgramWindows()
{
    TModalForm::SetMainWindow(nullptr);
    fMirdex = nullptr;
    fAbout = nullptr;
    fResults = nullptr;
    fPic = nullptr;
}

}  // namespace

TProgramWindows CreateProgramWindows()
{
    // Until all four stand, the main window (and with it those made so far) is owned here.
    auto main = std::make_unique<TfMirdex>();
    TProgramWindows windows{};
    try {
        windows.Main = fMirdex = main.get();
        TModalForm::SetMainWindow(windows.Main);
        windows.About = fAbout = new TfAbout(windows.Main);
        windows.Results = fResults = new TfResults(windows.Main);
        windows.Pic = fPic = new TfPic(windows.Results);
    } catch (...) {
        ForgetProgramWindows();
        throw;
    }
    windows.Main->SetWindows(windows.About, windows.Results);
    windows.Results->SetPictureWindow(windows.Pic);
    main.release();
    return windows;
}

int RunProgram(QApplication& app)
{
    TProgramWindows windows{};
    try {
        InstallPlatformServices(app);
        // Lets the desktop match the window to the program's menu entry.
        QGuiApplication::setDesktopFileName(QStringLiteral("org.mirdex.Mirdex"));
        windows = CreateProgramWindows();
    } catch (const std::exception& error) {
        // Without its windows the program cannot run; the user learns why instead of seeing
        // nothing at all.
        HandleException(error);
        return EXIT_FAILURE;
    }
    // The other three windows are children of the main window and go with it.
    std::unique_ptr<TfMirdex> main(windows.Main);
    main->show();
    // Centred once the frame is known, which is only after the first showing.
    main->CenterOnDesktop();
    main->activateWindow();
    main->l_LOW->setFocus();
    const int exitCode = app.exec();
    main.reset();
    ForgetProgramWindows();
    return exitCode;
}
