#pragma once
// The sweep benchmark's application object: while timing, it times every event that the event
// loop dispatches (the outermost dispatch only: what a handler sends on inside it counts with it),
// so that the longest stretches of the user-interface thread can be named by the event's type and
// its receiver's class.

#include <QApplication>

#include <cstdint>
#include <string>
#include <vector>

class TTimedApplication : public QApplication {
public:
    struct TDispatch {
        std::int64_t StartNs;  // bench/startup/Clock.h
        double Ms;
        std::string What;      // "Paint to TSweepPlot"
    };

    TTimedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    void StartTiming();
    void StopTiming();
    // The dispatches since StartTiming that began between `from` and `to`, in order; those shorter
    // than 0.05 ms are left out.
    std::vector<TDispatch> Between(std::int64_t from, std::int64_t to) const;

private:
    bool timing_ = false;
    int depth_ = 0;
    std::vector<TDispatch> dispatches_;
};
