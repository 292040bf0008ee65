// The program twin's part of the probe: once the main window stands, and a user's hand has had
// time to reach the keyboard, it types a design into the six boxes, clicks «Расчет» and times the click until the results window has been painted with
// its table, then closes that window. The first calculation of the run is timed cold and followed
// by the peak memory; then each design is pressed again, warm, as a user does.
//   mirdex_bench_twin [15|200 [WARM]]   the design of the cold press; WARM repeats (default 3)

#include "bench/startup/Probe.h"
#include "ui/uMirdex_Main.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <charconv>
#include <string>

namespace {

struct TDesign {
    int Elements;
    const char* Low;
    const char* High;
    const char* Ohm;
    const char* Diam;
    const char* Tau;
};

// The start-up values, and a band and Tau that fill the whole element table; both inside the
// 2 to 3000 MHz range, so no warning box interrupts the click.
constexpr TDesign Default{15, "140", "1300", "50", "25", "0.8"};
constexpr TDesign Full{200, "3", "440", "50", "25", "0.974"};

// Watches the paint events of the results window while a click is being timed. The window counts
// as painted when the viewport of its table paints with every row in the model, or, for a window
// without an item view, when the window itself paints; the time is read in a queued call after
// that repaint has completed.
class ResultsPaintFilter : public QObject {
public:
    using QObject::QObject;

    void Arm(int rows)
    {
        expected_ = rows;
        armed_ = true;
        fired_ = false;
    }
    bool Fired() const { return fired_; }
    std::int64_t PaintedAt() const { return paintedAt_; }
    int Rows() const { return rows_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!armed_ || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        if (auto* box = qobject_cast<QMessageBox*>(window))
            bench::Fail("a message box instead of the results: " + box->text().toStdString());
        if (!window->inherits("TfResults"))
            return false;
        auto* view = window->findChild<QAbstractItemView*>();
        const bool complete = view ? widget == view->viewport() && view->model() &&
                                         view->model()->rowCount() >= expected_
                                   : widget == window;
        if (!complete)
            return false;
        armed_ = false;
        QMetaObject::invokeMethod(
            this,
            [this, window, view] {
                paintedAt_ = bench::MonotonicNs();
                rows_ = view && view->model() ? view->model()->rowCount() : -1;
                fired_ = true;
                window->close();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    int expected_ = 0;
    bool armed_ = false;
    bool fired_ = false;
    std::int64_t paintedAt_ = 0;
    int rows_ = 0;
};

void Press(TfMirdex& main, ResultsPaintFilter& filter, const TDesign& design, const char* kind)
{
    main.l_LOW->setText(design.Low);
    main.l_HIGH->setText(design.High);
    main.l_Ohm->setText(design.Ohm);
    main.l_Diam->setText(design.Diam);
    main.l_Tau->setText(design.Tau);
    main.l_Sigma->clear();
    // A user sees the typed values before clicking: their repaint belongs to the typing, not to
    // the press that follows it.
    QApplication::processEvents();
    filter.Arm(design.Elements);
    const std::int64_t clicked = bench::MonotonicNs();
    // The handler runs the calculation and the modal results window; it returns once the filter
    // has closed that window again.
    main.bStart->click();
    if (!filter.Fired())
        bench::Fail("«Расчет» returned without showing the results window");
    bench::Report("press " + std::string(kind) + " " + std::to_string(design.Elements) + " " +
                  std::to_string(clicked) + " " + std::to_string(filter.PaintedAt()) + " " +
                  std::to_string(filter.Rows()));
}

int WarmRepeats()
{
    const std::string_view word = bench::Argument(2);
    int repeats = 3;
    std::from_chars(word.data(), word.data() + word.size(), repeats);
    return repeats;
}

void PressDesigns(QWidget* firstWindow)
{
    auto* main = qobject_cast<TfMirdex*>(firstWindow);
    if (!main)
        bench::Fail("the first window painted is not the main window");
    auto* filter = new ResultsPaintFilter(qApp);
    qApp->installEventFilter(filter);

    Press(*main, *filter, bench::Argument(1) == "200" ? Full : Default, "cold");
    bench::Report("vmhwm " + std::to_string(bench::PeakResidentKb()));
    for (int i = WarmRepeats(); i > 0; --i) {
        Press(*main, *filter, Default, "warm");
        Press(*main, *filter, Full, "warm");
    }
}

const bool Registered = (bench::SetAfterStartup(PressDesigns), true);

}  // namespace
