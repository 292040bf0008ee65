#pragma once
// The simulation window's side of the sweep benchmark: the window opened over a design on the Qt
// platform the process runs on, with real widgets; a user's click on «Моделировать» after the
// window stands painted; the sweep run to its end as the window runs it. Ends the process with an
// error message when the window cannot run the sweep.

#include "bench/sim/TimedApplication.h"
#include "engine/DesignRecord.h"

struct TWindowSweep {
    // From the click until the window had handled the first point (the window's own handler of
    // the runner's PointReady has returned) and until the SWR, gain or front-to-back plot had
    // been painted after it, the repaint complete.
    double FirstHandledMs = 0;
    double FirstPaintedMs = 0;
    // The gaps between the ticks of a 1 ms timer on the user-interface thread, from just before
    // the click until the sweep had ended and the window had shown it: the longest and the 99th
    // percentile. A gap is the time the thread was busy elsewhere plus up to the timer's 1 ms.
    double LongestGapMs = 0;
    double Gap99Ms = 0;
    // The thread's processor time within the longest gap: short of the gap, the thread waited
    // (for a core of a busy machine, or in a call that blocks).
    double LongestGapCpuMs = 0;
    // The longest single event dispatched over the same stretch, however long the thread waited
    // within it.
    TTimedApplication::TDispatch LongestEvent{0, 0, "none"};
    // From the click until the runner's Finished, and the frequencies the sweep ran.
    double SweepSeconds = 0;
    int Points = 0;
    // Cores that other programs kept busy on average over the same stretch (bench/sim/MachineLoad.h).
    double OtherCores = 0;
};

// `frequencies`: what is typed into «Число частот» before the click; `limitMs`: the longest the
// sweep may take before the run fails.
TWindowSweep MeasureWindowSweep(TTimedApplication& app, const TDesignResult& design, int frequencies, int limitMs);
