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

TProgramWindows CreateProgramWindows()
{
    // Until all four stand, the main window (and with it those made so far) is owned here.
    auto main = std::make_unique<TfMirdex>();
    // The window the other three centre over at their first showing; it forgets the main window
    // when that goes.
    TModalForm::SetMainWindow(main.get());
    auto* about = new TfAbout(main.get());
    auto* results = new TfResults(main.get());
    auto* pic = new TfPic(results);
    main->SetWindows(about, results);
    results->SetPictureWindow(pic);
    return {main.release(), about, results, pic};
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
    return exitCode;
}
