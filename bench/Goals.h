#pragma once
// The goals the benchmarks' figures are judged against, each stated once: the harnesses compare
// with these and print them, and bench/run reads the engine's from here. A goal is a bound that
// a figure must keep; an aim is what it should come to in time.

namespace bench::goal {

// CalculateDesign for 200 elements, against the element table's chains in 80-bit (bench/run).
inline constexpr double EngineRatio = 1.5;

// Start-up to the first paint, against the window with one line of text: the median of the
// rounds' ratios, each round starting both programs one right after the other.
inline constexpr double StartupRatio = 1.4;

// Peak memory after one calculation, against the window with one line of text.
inline constexpr double MemoryRatio = 1.3;

// One 60 Hz frame. A press must have its results on screen within it, and should within
// PressAimFrames of it; during a sweep the user-interface thread is never busy for longer at a
// time.
inline constexpr double FrameMs = 1000.0 / 60;
inline constexpr double PressAimFrames = 0.5;

// The start-up design's sweep through the runner, against one nec2c process running the same
// deck over the same frequencies: at most 1 / SweepEfficiency of the single process's time
// divided among min(cores, SweepCores) processes, a parallel efficiency of 0.8 or better.
inline constexpr double SweepEfficiency = 0.8;
inline constexpr int SweepCores = 8;

// From the press of «Моделировать» until the first point stands painted on the plot.
inline constexpr double FirstPointMs = 500;

}  // namespace bench::goal
