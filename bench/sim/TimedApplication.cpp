/*
 * Wraps event delivery to time it while timing is on, keeping start, duration and a label for each
 * long enough dispatch, which Between then selects by start time.
 */
#include "bench/sim/TimedApplication.h"

#include "bench/startup/Clock.h"

#include <QEvent>
#include <QMetaEnum>

namespace {

// Shorter dispatches are left out: the probe timer's own ticks and the like.
constexpr double KeptMs = 0.05;

}  // namespace

TTimedApplication::TTimedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TTimedApplication::notify(QObject* receiver, QEvent* event)
{
    if (!timing_ || depth_ > 0)
        return QApplication::notify(receiver, event);
    // Read before delivery, since handling a DeferredDelete destroys the receiver; the class name
    // is static meta-object data and outlives it.
    const QEvent::Type type = event->type();
    const char* className = receiver ? receiver->metaObject()->className() : "nothing";
    ++depth_;
    const std::int64_t started = bench::clock::NowNs();
    const bool taken = QApplication::notify(receiver, event);
    const double ms = static_cast<double>(bench::clock::NowNs() - started) / 1e6;
    --depth_;
    if (ms >= KeptMs) {
        // Null for a type without an enumerator, such as a custom event's.
        const char* typeName = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
        dispatches_.push_back({started, ms, std::string(typeName ? typeName : "event") + " to " + className});
    }
    return taken;
}

void TTimedApplication::StartTiming()
{
    dispatches_.clear();
    timing_ = true;
}

void TTimedApplication::StopTiming()
{
    // The list stays for Between; a dispatch under way is still added, as timing_ is checked on
    // entry.
    timing_ = false;
}

std::vector<TTimedApplication::TDispatch> TTimedApplication::Between(std::int64_t from, std::int64_t to) const
{
    std::vector<TDispatch> between;
    // A dispatch starting before `to` counts whole, even if it ends later.
    for (const TDispatch& dispatch : dispatches_)
        if (dispatch.StartNs >= from && dispatch.StartNs < to)
            between.push_back(dispatch);
    return between;
}
