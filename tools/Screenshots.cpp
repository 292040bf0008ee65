// Renders the five windows, the results window for the start-up inputs and the simulation window
// after a real sweep of that design with its default settings (nec2c must be there), into PNG
// files for the README: mirdex_screenshots <folder>. Runs on any Qt platform, the offscreen one
// included.

#include "platform/Application.h"
#include "ui/Startup.h"
#include "ui/uMirdex_About.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"
#include "ui/uMirdex_Sim.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirdex_screenshots <folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    InstallPlatformServices(app);
    const TProgramWindows windows = CreateProgramWindows();
    const std::unique_ptr<TfMirdex> main(windows.Main);
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    main->show();
    bool saved = main->grab().save(folder.filePath("main-window.png"));
    // The results window is modal: it is grabbed from inside its own loop, then closed. The
    // simulation window opens from it, runs its sweep and is grabbed once the sweep has ended.
    QTimer finished;
    finished.setInterval(50);
    QTimer::singleShot(0, windows.Results, [&] {
        saved = windows.Results->grab().save(folder.filePath("results-window.png")) && saved;
        QTimer::singleShot(0, windows.Results, [&] {
            TfSim* sim = windows.Results->SimulationWindow();
            if (!sim || !sim->bRun->isEnabled()) {
                std::fprintf(stderr, "mirdex_screenshots: nec2c is not there to run the sweep\n");
                saved = false;
                if (sim)
                    sim->close();
                return;
            }
            sim->bRun->click();
            QObject::connect(&finished, &QTimer::timeout, sim, [&, sim] {
                if (sim->Running())
                    return;
                finished.stop();
                saved = !sim->Points().empty() && sim->grab().save(folder.filePath("simulation-window.png")) && saved;
                sim->close();
            });
            finished.start();
        });
        windows.Results->bSim->click();
        windows.Results->close();
    });
    main->bStart->click();

    // The other two, shown for the picture only.
    for (const auto& [window, file] : {std::pair<QDialog*, const char*>{windows.About, "about-window.png"},
                                       std::pair<QDialog*, const char*>{windows.Pic, "drawing-window.png"}}) {
        window->show();
        saved = window->grab().save(folder.filePath(QString::fromLatin1(file))) && saved;
        window->hide();
    }
    return saved ? 0 : 1;
}
