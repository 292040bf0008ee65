// The floors of the start-up benchmark, built with the same compiler, flags and Qt as the program:
// the least a Qt Widgets program does to stand on screen, one empty window; with `text`, the same
// window showing one line of text, which adds what any program that shows text pays for (the font
// configuration, the first font, shaping and drawing glyphs); and with `dialog`, that window with a
// button that opens a modal dialog showing one line of text, which the probe clicks as it clicks
// «Расчет» in the program: the least any press that opens a window costs.
//   MIRDEX_BENCH_PROBE="[text | dialog [WARM]]" mirdex_bench_floor
//   WARM: clicks after the first (default 3)

#include "bench/startup/Probe.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <string_view>

namespace {

const auto Line = QString::fromUtf8("Расчет логопериодической антенны");

// Clicks the button once cold and then WARM times, as the program's twin presses «Расчет».
void PressDialog(QWidget* window)
{
    auto* button = window->findChild<QPushButton*>();
    if (!button)
        bench::Fail("the dialog floor has no button");
    bench::TimeClick(*button, "QDialog", 0, "cold", 0);
    bench::ReportPeakMemory();
    for (int i = bench::WarmRepeats(); i > 0; --i) {
        bench::WaitAsAUser();
        bench::TimeClick(*button, "QDialog", 0, "warm", 0);
    }
}

const bool Registered = (bench::Word(0) == "dialog" ? bench::SetAfterStartup(PressDialog) : void(), true);

}  // namespace

int main(int argc, char* argv[])
{
    const bool withText = bench::Word(0) == "text";
    const bool withDialog = bench::Word(0) == "dialog";
    QApplication app(argc, argv);
    QWidget window;
    if (withText || withDialog) {
        auto* line = new QLabel(Line, &window);
        line->move(8, 8);
    }
    if (withDialog) {
        auto* button = new QPushButton(QString::fromUtf8("Расчет"), &window);
        button->move(8, 32);
        QObject::connect(button, &QPushButton::clicked, &window, [&window] {
            QDialog dialog(&window);
            auto* line = new QLabel(Line, &dialog);
            line->move(8, 8);
            dialog.exec();
        });
    }
    window.show();
    return app.exec();
}
