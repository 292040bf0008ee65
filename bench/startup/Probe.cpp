#include "bench/startup/Probe.h"

#include "bench/startup/Clock.h"
#include "platform/ResidentMemory.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

namespace {

// One write per line, flushed at once: a run that fails later has reported everything before.
void Report(std::string_view line)
{
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::function<void(QWidget*)>& AfterStartup()
{
    static std::function<void(QWidget*)> action;
    return action;
}

// No hand reaches a key or the mouse sooner after a window appears.
constexpr int UserDelayMs = 100;

// Catches the first paint of a top-level window. The measurement is taken from a queued call, so
// it falls after the whole repaint of which that paint event is the start: every child widget
// has been drawn and the backing store flushed by then.
class FirstPaintFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (seen_ || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow())
            return false;
        seen_ = true;
        QMetaObject::invokeMethod(
            qApp,
            [widget] {
                const std::int64_t painted = clock::NowNs();
                Report("painted " + std::to_string(painted));
                if (AfterStartup()) {
                    // From the main loop, as a user's input comes.
                    QTimer::singleShot(UserDelayMs, qApp, [widget] {
                        AfterStartup()(widget);
                        QCoreApplication::exit(0);
                    });
                    return;
                }
                ReportPeakMemory();
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool seen_ = false;
};

// Watches the paint events while a click is being timed; the time is read in a queued call after
// the repaint that completes the window.
class ClickedWindowPaintFilter : public QObject {
public:
    ClickedWindowPaintFilter(const char* windowClass, int rows) : windowClass_(windowClass), rows_(rows) {}

    bool Fired() const { return fired_; }
    std::int64_t ShownAt() const { return shownAt_; }
    std::int64_t PaintedAt() const { return paintedAt_; }
    int Rows() const { return shownRows_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!armed_ || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // The window's own show event comes once it has been filled and laid out, before any
        // painting.
        if (event->type() == QEvent::Show && widget->isWindow() && widget->inherits(windowClass_) && !shownAt_)
            shownAt_ = clock::NowNs();
        if (event->type() != QEvent::Paint)
            return false;
        QWidget* window = widget->window();
        if (auto* box = qobject_cast<QMessageBox*>(window))
            Fail("a message box instead of the window: " + box->text().toStdString());
        if (!window->inherits(windowClass_))
            return false;
        auto* view = window->findChild<QAbstractItemView*>();
        const bool complete = view ? widget == view->viewport() && view->model() &&
                                         view->model()->rowCount() >= rows_
                                   : widget == window;
        if (!complete)
            return false;
        armed_ = false;
        QMetaObject::invokeMethod(
            this,
            [this, window, view] {
                paintedAt_ = clock::NowNs();
                shownRows_ = view && view->model() ? view->model()->rowCount() : -1;
                fired_ = true;
                window->close();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    const char* windowClass_;
    int rows_;
    bool armed_ = true;
    bool fired_ = false;
    std::int64_t shownAt_ = 0;
    std::int64_t paintedAt_ = 0;
    int shownRows_ = 0;
};

void InstallProbe()
{
    Report("application " + std::to_string(clock::NowNs()));
    qApp->installEventFilter(new FirstPaintFilter(qApp));
    // A twin that never paints, or waits on a window nobody closes, must not hang the harness.
    auto* watchdog = new QTimer(qApp);
    watchdog->setSingleShot(true);
    QObject::connect(watchdog, &QTimer::timeout, [] { Fail("no result within 60 s"); });
    watchdog->start(60'000);
}

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

}  // namespace

void Fail(std::string_view what)
{
    Report("error " + std::string(what));
    std::_Exit(2);
}

void ReportPeakMemory()
{
    Report("peak " + std::to_string(PeakResidentBytes()));
}

std::string_view Word(int index)
{
    static const std::vector<std::string> words = [] {
        std::vector<std::string> split;
        for (const QString& word : qEnvironmentVariable("MIRDEX_BENCH_PROBE").split(u' ', Qt::SkipEmptyParts))
            split.push_back(word.toStdString());
        return split;
    }();
    const auto i = static_cast<std::size_t>(index);
    return i < words.size() ? std::string_view(words[i]) : std::string_view();
}

int WarmRepeats()
{
    const std::string_view word = Word(1);
    int repeats = 3;
    std::from_chars(word.data(), word.data() + word.size(), repeats);
    return repeats;
}

void SetAfterStartup(std::function<void(QWidget*)> action)
{
    AfterStartup() = std::move(action);
}

void WaitAsAUser()
{
    QEventLoop loop;
    QTimer::singleShot(UserDelayMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void TimeClick(QAbstractButton& button, const char* windowClass, int rows, std::string_view kind, int elements)
{
    ClickedWindowPaintFilter filter(windowClass, rows);
    qApp->installEventFilter(&filter);
    const std::int64_t clicked = clock::NowNs();
    button.click();
    qApp->removeEventFilter(&filter);
    if (!filter.Fired())
        Fail(button.text().toStdString() + " returned without showing the window");
    Report("press " + std::string(kind) + " " + std::to_string(elements) + " " + std::to_string(clicked) + " " +
           std::to_string(filter.PaintedAt()) + " " + std::to_string(filter.Rows()) + " " +
           std::to_string(filter.ShownAt()));
}

}  // namespace bench
