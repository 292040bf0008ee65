// The program twin's part of the probe: once the main window stands, and a user's hand has had
// time to reach the keyboard, it types a design into the six boxes, clicks «Расчет» and times the
// click until the results window has been painted with its table, then closes that window. The
// first calculation of the run is timed cold and followed by the peak memory; then each design is
// pressed again, warm, as a user does, each press as long after the last as a user's hand takes.
//   MIRDEX_BENCH_PROBE="[15|200 [WARM]]" mirdex_bench_twin
//   the design of the cold press (default 15); WARM repeats (default 3)

#include "bench/startup/Probe.h"
#include "platform/Utf8.h"
#include "tests/support/DesignFixtures.h"
#include "text/ResultsText.h"
#include "ui/uMirdex_Main.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace {

struct TDesign {
    int Elements;
    const TDesignInput& Input;
};

// The start-up values, and a band and Tau that fill the whole element table; both inside the
// 2 to 3000 MHz range, so no warning box interrupts the click.
const TDesign Default{15, DefaultInput};
const TDesign Full{MaxElements, LongTableInput};

// A value as a user types it: the shortest text, with "." as the separator.
QString Typed(double value)
{
    return FromUtf8(FormatNumber(value));
}

void Press(TfMirdex& main, const TDesign& design, const char* kind)
{
    main.l_LOW->setText(Typed(design.Input.LowFreq));
    main.l_HIGH->setText(Typed(design.Input.HighFreq));
    main.l_Ohm->setText(Typed(design.Input.FeederImpedance));
    main.l_Diam->setText(Typed(design.Input.BoomDiameter));
    main.l_Tau->setText(Typed(design.Input.Tau));
    main.l_Sigma->clear();
    // A user sees the typed values before clicking: their repaint belongs to the typing, not to
    // the press that follows it.
    QApplication::processEvents();
    // The handler runs the calculation and the modal results window.
    bench::TimeClick(*main.bStart, "TfResults", design.Elements, kind, design.Elements);
}

void PressDesigns(QWidget* firstWindow)
{
    auto* main = qobject_cast<TfMirdex*>(firstWindow);
    if (!main)
        bench::Fail("the first window painted is not the main window");
    Press(*main, bench::Word(0) == "200" ? Full : Default, "cold");
    bench::ReportPeakMemory();
    for (int i = bench::WarmRepeats(); i > 0; --i) {
        bench::WaitAsAUser();
        Press(*main, Default, "warm");
        bench::WaitAsAUser();
        Press(*main, Full, "warm");
    }
}

const bool Registered = (bench::SetAfterStartup(PressDesigns), true);

}  // namespace
