#include "ui/Startup.h"

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "text/InputReading.h"
#include "ui/ModalForm.h"
#include "ui/uMirdex_About.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <cstdlib>
#include <exception>
#include <memory>

namespace {

void ForgetLaterWindows()
{
    fAbout = nullptr;
    fResults = nullptr;
    fPic = nullptr;
}

void ForgetProgramWindows()
{
    TModalForm::SetMainWindow(nullptr);
    fMirdex = nullptr;
    ForgetLaterWindows();
}

// The main window first, made the window that the others centre over.
std::unique_ptr<TfMirdex> CreateMainWindow()
{
    auto main = std::make_unique<TfMirdex>();
    fMirdex = main.get();
    TModalForm::SetMainWindow(main.get());
    return main;
}

// The three windows after the main one, in their order: About, results, drawing. When one cannot
// be made, those made before it are deleted and the error goes on.
TProgramWindows CreateLaterWindows(TfMirdex& main)
{
    try {
        std::unique_ptr<TfAbout> about(fAbout = new TfAbout(&main));
        std::unique_ptr<TfResults> results(fResults = new TfResults(&main));
        fPic = new TfPic(results.get());
        main.SetWindows(about.get(), results.get());
        results->SetPictureWindow(fPic);
        return {&main, about.release(), results.release(), fPic};
    } catch (...) {
        ForgetLaterWindows();
        throw;
    }
}

// Makes the About, results and drawing windows once the main window stands painted, in the first
// moment the program waits for the user, and then readies the results window's first showing.
// A handler of the main window that needs them sooner (a key or a click that came first) has them
// made on the spot. A window that cannot be made is reported, and the program ends.
class TLaterWindows final : public QObject {
public:
    explicit TLaterWindows(TfMirdex& main) : main_(main)
    {
        main_.SetWindowMaker([this] { return Make(); });
        main_.installEventFilter(this);
    }
    ~TLaterWindows() override
    {
        main_.removeEventFilter(this);
        main_.SetWindowMaker(nullptr);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &main_ && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued, so that it runs after the whole first painting, children and flush included,
            // and a step at a time, so that a key in between waits for one step only.
            QTimer::singleShot(0, this, [this] {
                if (Make())
                    QTimer::singleShot(0, this, [this] { Prepare(); });
            });
        }
        return false;
    }

private:
    bool Make()
    {
        if (windows_.Results)
            return true;
        if (failed_)
            return false;
        try {
            windows_ = CreateLaterWindows(main_);
            return true;
        } catch (const std::exception& error) {
            // Set first: the error box runs a loop of its own, in which the queued step may come.
            failed_ = true;
            // Without its windows the program cannot run; the user learns why before it ends.
            HandleException(error);
            QCoreApplication::exit(EXIT_FAILURE);
            return false;
        }
    }

    void Prepare()
    {
        // The design of the texts that stand in the main window now, most likely the first one
        // the user asks for; none when they are refused or the calculation stops.
        const auto likely = std::make_unique<TDesignResult>();
        try {
            TDesignInput input{};
            if (CheckInputs(main_.InputTexts(), input).Accepted)
                CalculateDesign(input, *likely);
        } catch (const std::exception&) {
            *likely = TDesignResult{};
        }
        windows_.Results->PrepareShowing(*likely);
    }

    TfMirdex& main_;
    TProgramWindows windows_{};
    bool painted_ = false;
    bool failed_ = false;
};

}  // namespace

TProgramWindows CreateProgramWindows()
{
    // Until all four stand, the main window (and with it those made so far) is owned here.
    std::unique_ptr<TfMirdex> main = CreateMainWindow();
    TProgramWindows windows{};
    try {
        windows = CreateLaterWindows(*main);
    } catch (...) {
        ForgetProgramWindows();
        throw;
    }
    main.release();
    return windows;
}

int RunProgram(QApplication& app)
{
    std::unique_ptr<TfMirdex> main;
    try {
        InstallPlatformServices(app);
        // Lets the desktop match the window to the program's menu entry.
        QGuiApplication::setDesktopFileName(QStringLiteral("org.mirdex.Mirdex"));
        main = CreateMainWindow();
    } catch (const std::exception& error) {
        ForgetProgramWindows();
        // Without its windows the program cannot run; the user learns why instead of seeing
        // nothing at all.
        HandleException(error);
        return EXIT_FAILURE;
    }
    int exitCode = EXIT_FAILURE;
    {
        // The other three windows are made by it as children of the main window and go with it.
        const TLaterWindows later(*main);
        main->show();
        // Centred once the frame is known, which is only after the first showing.
        main->CenterOnDesktop();
        main->activateWindow();
        main->l_LOW->setFocus();
        exitCode = app.exec();
    }
    main.reset();
    ForgetProgramWindows();
    return exitCode;
}
