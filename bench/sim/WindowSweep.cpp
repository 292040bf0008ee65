#include "bench/sim/WindowSweep.h"

#include "bench/Rows.h"
#include "bench/sim/MachineLoad.h"
#include "bench/startup/Clock.h"
#include "sim/NecRunner.h"
#include "ui/uMirdex_Sim.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Die(const std::string& message)
{
    std::fprintf(stderr, "mirdex_bench_sweep: the window: %s\n", message.c_str());
    std::exit(1);
}

// The processor time this thread has used.
std::int64_t ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// No hand reaches the mouse sooner after a window appears.
constexpr int UserDelayMs = 100;

// Catches the first paint of a sweep plot of the window once the window holds a point, and reads
// the clock from a queued call, after the whole repaint of which that paint is a part has been
// drawn and flushed. A message box instead ends the run: the window refused the sweep.
class PlotPaintFilter : public QObject {
public:
    explicit PlotPaintFilter(TfSim* window) : window_(window) {}

    std::int64_t PaintedAt() const { return paintedAt_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (auto* box = qobject_cast<QMessageBox*>(widget->window()))
            Die("a message box instead of the sweep: " + box->text().toStdString());
        if (seen_ || !widget->inherits("TSweepPlot") || widget->window() != window_ || window_->Points().empty())
            return false;
        seen_ = true;
        QMetaObject::invokeMethod(
            this, [this] { paintedAt_ = bench::clock::NowNs(); }, Qt::QueuedConnection);
        return false;
    }

private:
    TfSim* window_;
    bool seen_ = false;
    std::int64_t paintedAt_ = 0;
};

}  // namespace

TWindowSweep MeasureWindowSweep(TTimedApplication& app, const TDesignResult& design, int frequencies, int limitMs)
{
    TfSim window;
    window.SetDesign(design);
    PlotPaintFilter paints(&window);
    qApp->installEventFilter(&paints);

    QEventLoop loop;
    QString failure;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        failure = QStringLiteral("no end within the limit");
        loop.quit();
    });

    // The ticks of the probe timer while the sweep is being measured, and the thread's processor
    // time at each.
    std::vector<std::int64_t> ticks, cpuTicks;
    bool ticking = false;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
        if (ticking) {
            ticks.push_back(bench::clock::NowNs());
            cpuTicks.push_back(ThreadCpuNs());
        }
    });

    std::int64_t clicked = 0, handled = 0, finished = 0;
    bench::TProcessorTime clickedTime, finishedTime;
    int points = 0;
    const auto Click = [&] {
        clickedTime = bench::ReadProcessorTime();
        clicked = bench::clock::NowNs();
        window.bRun->click();
        const TNecRunner* runner = window.Runner();
        if (!runner || !window.Running())
            Die("«Моделировать» started no sweep");
        // After the window's own connections, so that each of these runs once the window's
        // handler has returned.
        QObject::connect(runner, &TNecRunner::PointReady, &loop, [&] {
            if (handled)
                return;
            handled = bench::clock::NowNs();
        });
        QObject::connect(runner, &TNecRunner::Failed, &loop, [&](const QString& message) {
            failure = message;
            loop.quit();
        });
        QObject::connect(runner, &TNecRunner::Finished, &loop, [&, runner] {
            finished = bench::clock::NowNs();
            finishedTime = bench::ReadProcessorTime();
            points = static_cast<int>(runner->Plan().Points().size());
            // Whatever the window shows of the end is drawn within the measurement.
            QTimer::singleShot(UserDelayMs, &loop, [&] {
                ticking = false;
                app.StopTiming();
                loop.quit();
            });
        });
    };

    window.show();
    window.eCount->setText(QString::number(frequencies));
    probe.start();
    // The window painted and a user's hand on the mouse; the probe ticks from a little before the
    // click.
    QTimer::singleShot(3 * UserDelayMs, &loop, [&] {
        ticking = true;
        app.StartTiming();
    });
    QTimer::singleShot(4 * UserDelayMs, &loop, Click);
    limit.start(limitMs);
    loop.exec();
    probe.stop();
    qApp->removeEventFilter(&paints);
    if (!failure.isEmpty())
        Die(failure.toStdString());
    if (!handled || !paints.PaintedAt())
        Die("the sweep ended without a point on the plot");
    window.close();

    TWindowSweep result;
    result.FirstHandledMs = bench::clock::Ms(handled - clicked);
    result.FirstPaintedMs = bench::clock::Ms(paints.PaintedAt() - clicked);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        gaps.push_back(bench::clock::Ms(ticks[i] - ticks[i - 1]));
    if (gaps.empty())
        Die("the probe timer never ticked");
    const auto longest = std::max_element(gaps.begin(), gaps.end());
    result.LongestGapMs = *longest;
    const auto at = static_cast<std::size_t>(longest - gaps.begin()) + 1;
    result.LongestGapCpuMs = bench::clock::Ms(cpuTicks[at] - cpuTicks[at - 1]);
    result.Gap99Ms = bench::Percentile(gaps, 0.99);
    result.SweepSeconds = bench::clock::Ms(finished - clicked) / 1000;
    result.Points = points;
    result.OtherCores = bench::OtherProgramsCores(clickedTime, finishedTime, result.SweepSeconds);
    const std::vector<TTimedApplication::TDispatch> events = app.Between(ticks.front(), ticks.back());
    const auto longestEvent = std::max_element(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a.Ms < b.Ms;
    });
    if (longestEvent != events.end())
        result.LongestEvent = *longestEvent;
    return result;
}
