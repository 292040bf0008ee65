#include "bench/startup/Probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

namespace {

std::function<void(QWidget*)>& AfterStartup()
{
    static std::function<void(QWidget*)> action;
    return action;
}

// Decided before main() runs, while descriptor 3 can only be what the harness handed over: Qt
// opens descriptors of its own during start-up, and one of those may well be number 3.
const int ReportFd = [] {
    struct stat info {};
    return fstat(3, &info) == 0 && S_ISFIFO(info.st_mode) ? 3 : 2;
}();

// No hand reaches a key or the mouse sooner after a window appears.
constexpr int UserDelayMs = 100;

// Posted calls that the program queued behind its first paint have run once a call queued behind
// them comes round; each one may queue the next, so the probe goes round a few times. One round
// costs microseconds.
constexpr int IdleRounds = 8;

void AfterIdle(int rounds, std::int64_t from, QWidget* window)
{
    if (rounds > 0) {
        QMetaObject::invokeMethod(
            qApp, [rounds, from, window] { AfterIdle(rounds - 1, from, window); }, Qt::QueuedConnection);
        return;
    }
    Report("idle " + std::to_string(from) + " " + std::to_string(MonotonicNs()));
    // From the main loop as a user's input comes, not nested in the calls above.
    QTimer::singleShot(UserDelayMs, qApp, [window] {
        QMetaObject::invokeMethod(
            qApp,
            [window] {
                AfterStartup()(window);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    });
}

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
                const std::int64_t painted = MonotonicNs();
                Report("painted " + std::to_string(painted));
                if (AfterStartup()) {
                    // Returns at once: what the program queued runs after this call.
                    AfterIdle(IdleRounds, painted, widget);
                    return;
                }
                Report("vmhwm " + std::to_string(PeakResidentKb()));
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool seen_ = false;
};

void InstallProbe()
{
    Report("application " + std::to_string(MonotonicNs()));
    qApp->installEventFilter(new FirstPaintFilter(qApp));
    // A twin that never paints, or waits on a window nobody closes, must not hang the harness.
    auto* watchdog = new QTimer(qApp);
    watchdog->setSingleShot(true);
    QObject::connect(watchdog, &QTimer::timeout, [] { Fail("no result within 60 s"); });
    watchdog->start(60'000);
}

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

}  // namespace

std::int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void Report(std::string_view line)
{
    std::string text(line);
    text += '\n';
    // One write per line: the harness reads lines that never interleave.
    [[maybe_unused]] ssize_t written = write(ReportFd, text.data(), text.size());
}

void Fail(std::string_view what)
{
    Report("error " + std::string(what));
    std::_Exit(2);
}

std::int64_t PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    }
    return -1;
}

std::string_view Argument(int index)
{
    static const std::vector<std::string> words = [] {
        std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
        std::vector<std::string> result;
        std::string word;
        while (std::getline(cmdline, word, '\0'))
            result.push_back(word);
        return result;
    }();
    const auto i = static_cast<std::size_t>(index);
    return i < words.size() ? std::string_view(words[i]) : std::string_view();
}

void SetAfterStartup(std::function<void(QWidget*)> action)
{
    AfterStartup() = std::move(action);
}

}  // namespace bench
