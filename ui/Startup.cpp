#include "ui/Startup.h"

#include "platform/Application.h"
#include "ui/ModalForm.h"
#include "ui/uMirdex_About.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"

#include <QApplication>
#include <QLineEdit>

#include <memory>

TProgramWindows CreateProgramWindows()
{
    TProgramWindows windows{};
    windows.Main = fMirdex = new TfMirdex();
    TModalForm::SetMainWindow(windows.Main);
    windows.About = fAbout = new TfAbout(windows.Main);
    windows.Results = fResults = new TfResults(windows.Main);
    windows.Pic = fPic = new TfPic(windows.Results);
    windows.Main->SetWindows(windows.About, windows.Results);
    windows.Results->SetPictureWindow(windows.Pic);
    return windows;
}

int RunProgram(QApplication& app)
{
    InstallPlatformServices(app);
    // Lets the desktop match the window to the program's menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.mirdex.Mirdex"));
    const TProgramWindows windows = CreateProgramWindows();
    // The other three windows are children of the main window and go with it.
    std::unique_ptr<TfMirdex> main(windows.Main);
    main->show();
    // Centred once the frame is known, which is only after the first showing.
    main->CenterOnDesktop();
    main->activateWindow();
    main->l_LOW->setFocus();
    const int exitCode = app.exec();
    main.reset();
    fMirdex = nullptr;
    fAbout = nullptr;
    fResults = nullptr;
    fPic = nullptr;
    return exitCode;
}
