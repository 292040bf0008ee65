#include "ui/Startup.h"

#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "platform/Utf8.h"
#include "resources/ProgramIdentity.h"
#include "ui/ModalForm.h"
#include "ui/ResultsWarmUp.h"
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
    try {
        // Until all four stand, the main window (and with it those made so far) is owned here.
        std::unique_ptr<TfMirdex> main(fMirdex = new TfMirdex);
        // The window the other three centre over at their first showing.
        TModalForm::SetMainWindow(main.get());
        fAbout = new TfAbout(main.get());
        fResults = new TfResults(main.get());
        fPic = new TfPic(fResults);
        main->SetWindows(fAbout, fResults);
        fResults->SetPictureWindow(fPic);
        return {main.release(), fAbout, fResults, fPic};
    } catch (...) {
        ForgetProgramWindows();
        throw;
    }
}

int RunProgram(QApplication& app)
{
    std::unique_ptr<TfMirdex> main;
    try {
        InstallPlatformServices(app);
        // Lets the desktop match the window to the program's menu entry.
        QGuiApplication::setDesktopFileName(FromUtf8(DesktopAppId));
        const TProgramWindows windows = CreateProgramWindows();
        main.reset(windows.Main);
        WarmUpResultsWindowWhenIdle(*windows.Main, *windows.Results);
    } catch (const std::exception& error) {
        main.reset();
        ForgetProgramWindows();
        // Without its windows the program cannot run; the user learns why instead of seeing
        // nothing at all.
        HandleException(error);
        return EXIT_FAILURE;
    }
    main->show();
    // Centred once the frame is known, which is only after the first showing.
    main->CenterOnDesktop();
    main->activateWindow();
    main->l_LOW->setFocus();
    const int exitCode = app.exec();
    // The other three windows go with the main window.
    main.reset();
    ForgetProgramWindows();
    return exitCode;
}
