// Starts the program twin and the floor program (an empty window, the same window with one line of
// text, and that window with a button that opens a dialog with one line of text) in rounds, each
// program once a round in a fresh process on the same Qt platform (offscreen unless --platform
// names another), and reports: start-up until the first window has been painted (from just before
// the child was started to its report), judged by the median of the rounds' ratios to the
// one-line window; the press of «Расчет» until the results window has been painted, cold and
// warm, for 15 and 200 elements, beside the click that opens the floor's dialog; and the peak
// memory. One line per figure (bench/Rows.h).
//   mirdex_bench_startup [--runs N] [--warm N] [--platform NAME] [--twin PATH] [--floor PATH]
// --runs: rounds (20 unless told, at least 2: the cold press alternates between the two designs);
// --warm: warm presses of each design a run (3).
// The twin and the floor program are taken from beside the harness unless named. Each child is
// started with QProcess; it reads its words from MIRDEX_BENCH_PROBE and reports on its standard
// output (bench/startup/Probe.h), its standard error kept for the diagnosis.

#include "bench/Goals.h"
#include "bench/Rows.h"
#include "bench/startup/Clock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Die(const std::string& message)
{
    std::fprintf(stderr, "mirdex_bench_startup: %s\n", message.c_str());
    std::exit(1);
}

struct TRun {
    std::int64_t StartupNs = -1;
    std::int64_t ApplicationNs = -1;  // to the end of the application object's construction
    std::int64_t PeakBytes = -1;
    // Keyed by "cold 15", "warm 200" and so on; each press of that kind in this run.
    std::map<std::string, std::vector<std::int64_t>> PressNs;
    // The same presses until the window's show event: the calculation, the filling and the layout.
    std::map<std::string, std::vector<std::int64_t>> ShownNs;
};

// One child with the probe's words, to its end, and the figures it reported.
TRun RunOnce(const QProcessEnvironment& environment, const std::string& path, const std::string& probeWords)
{
    QProcessEnvironment withWords = environment;
    withWords.insert(QStringLiteral("MIRDEX_BENCH_PROBE"), QString::fromStdString(probeWords));
    QProcess child;
    child.setProgram(QString::fromStdString(path));
    child.setProcessEnvironment(withWords);
    std::int64_t started = 0;
    // Wine now and then refuses a start with an internal error (1359) and takes the next one.
    for (int attempt = 1;; ++attempt) {
        started = bench::clock::NowNs();
        child.start(QIODevice::ReadOnly);
        if (child.waitForStarted(-1))
            break;
        if (attempt == 3)
            Die(path + ": " + child.errorString().toStdString());
        QThread::msleep(100);
    }
    const bool ended = child.waitForFinished(90'000);
    if (!ended) {
        child.kill();
        child.waitForFinished(-1);
    }
    const std::string outputText = child.readAllStandardError().toStdString();
    if (!ended)
        Die(path + ": no end after 90 s\n" + outputText);
    const bool succeeded = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    const std::string status = child.exitStatus() == QProcess::NormalExit
                                   ? "status " + std::to_string(child.exitCode())
                                   : "crashed: " + child.errorString().toStdString();

    TRun run;
    std::istringstream lines(child.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "application") {
            std::int64_t at = 0;
            words >> at;
            run.ApplicationNs = at - started;
        } else if (key == "painted") {
            std::int64_t at = 0;
            words >> at;
            run.StartupNs = at - started;
        } else if (key == "press") {
            std::string kind;
            int elements = 0, rows = 0;
            std::int64_t clicked = 0, painted = 0, shown = 0;
            words >> kind >> elements >> clicked >> painted >> rows >> shown;
            if (rows != elements && rows != -1)
                Die(path + ": the results window showed " + std::to_string(rows) + " rows for a design of " +
                    std::to_string(elements));
            run.PressNs[kind + " " + std::to_string(elements)].push_back(painted - clicked);
            run.ShownNs[kind + " " + std::to_string(elements)].push_back(shown - clicked);
        } else if (key == "peak") {
            words >> run.PeakBytes;
        } else if (key == "error") {
            Die(path + ": " + line.substr(6) + "\n" + outputText);
        }
    }
    if (!succeeded || run.ApplicationNs < 0 || run.StartupNs < 0 || run.PeakBytes < 0)
        Die(path + ": ended without its figures (" + status + ")\n" + outputText);
    return run;
}

// One round: the program and each floor program once, the program and the one-line window one
// right after the other, so that the ratio of the two sees the machine as it was for both.
struct TRound {
    TRun Program;
    TRun Text;
    TRun Empty;
    TRun Dialog;
};

double MiB(std::int64_t bytes)
{
    return static_cast<double>(bytes) / (1024 * 1024);
}

// The median over the rounds of a figure of each round.
template <class F>
double MedianOf(const std::vector<TRound>& rounds, F figure)
{
    std::vector<double> values;
    for (const TRound& round : rounds)
        values.push_back(figure(round));
    return bench::Median(std::move(values));
}

// A row against a floor program whose ratio is the median of the rounds' ratios, not the ratio
// of the two medians: a drift of the machine from round to round moves both programs of a
// round alike and leaves their ratio.
template <class F, class G>
void PairedRow(const std::vector<TRound>& rounds, const std::string& name, F value, const std::string& reference,
               G referenceValue, double goal = 0)
{
    const double ratio = MedianOf(rounds, [&](const TRound& r) { return value(r) / referenceValue(r); });
    const bench::TJudged judged = goal > 0 ? bench::TJudged{bench::AtMostTimes(goal), ratio <= goal, "", true}
                                           : bench::TJudged{};
    bench::RowWithRatio(name, bench::Figure(MedianOf(rounds, value)) + " ms", reference,
                        bench::Figure(MedianOf(rounds, referenceValue)) + " ms", bench::Times(ratio), judged);
}

}  // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const std::string beside = QCoreApplication::applicationDirPath().toStdString() + "/";
    int runs = 20;
    int warm = 3;
    std::string platform = "offscreen";
    std::string twin = beside + MIRDEX_BENCH_TWIN;
    std::string floor = beside + MIRDEX_BENCH_FLOOR;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            Die("usage: mirdex_bench_startup [--runs N] [--warm N] [--platform NAME] [--twin PATH] [--floor PATH]");
        const std::string value = argv[++i];
        if (option == "--runs")
            runs = std::atoi(value.c_str());
        else if (option == "--warm")
            warm = std::max(0, std::atoi(value.c_str()));
        else if (option == "--platform")
            platform = value;
        else if (option == "--twin")
            twin = value;
        else if (option == "--floor")
            floor = value;
        else
            Die("unknown option " + option);
    }
    // The cold press alternates between the two designs from round to round.
    if (runs < 2)
        Die("--runs needs at least 2 rounds: one for each design's cold press");
    // Both programs on the same platform plugin; offscreen keeps a display server's latency out of
    // either.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromStdString(platform));

    // Alternating which program starts first, and which design is pressed cold, spreads any drift
    // of the machine evenly over both programs and both designs: all four combinations come round.
    std::vector<TRound> rounds;
    const std::string dialogWords = "dialog " + std::to_string(warm);
    for (int i = 0; i < runs; ++i) {
        const std::string twinWords = (i % 2 ? "200 " : "15 ") + std::to_string(warm);
        const bool floorFirst = (i / 2) % 2 == 0;
        TRound round;
        if (floorFirst) {
            round.Empty = RunOnce(environment, floor, "");
            round.Dialog = RunOnce(environment, floor, dialogWords);
            round.Text = RunOnce(environment, floor, "text");
        }
        round.Program = RunOnce(environment, twin, twinWords);
        if (!floorFirst) {
            round.Text = RunOnce(environment, floor, "text");
            round.Dialog = RunOnce(environment, floor, dialogWords);
            round.Empty = RunOnce(environment, floor, "");
        }
        rounds.push_back(std::move(round));
    }

    const auto Startup = [](const TRun& run) { return bench::clock::Ms(run.StartupNs); };
    const auto ToApplication = [](const TRun& run) { return bench::clock::Ms(run.ApplicationNs); };
    const auto ApplicationToPaint = [](const TRun& run) { return bench::clock::Ms(run.StartupNs - run.ApplicationNs); };
    const auto Of = [](TRun TRound::*which, auto figure) {
        return [which, figure](const TRound& round) { return figure(round.*which); };
    };
    PairedRow(rounds, "start-up to first paint", Of(&TRound::Program, Startup), "window, one line of text",
              Of(&TRound::Text, Startup), bench::goal::StartupRatio);
    PairedRow(rounds, "  of which: application object to paint", Of(&TRound::Program, ApplicationToPaint),
              "window, one line of text", Of(&TRound::Text, ApplicationToPaint));
    // Where the gap to the one-line window comes from, before any text: the empty window.
    PairedRow(rounds, "start-up to first paint", Of(&TRound::Program, Startup), "empty Qt window",
              Of(&TRound::Empty, Startup));
    PairedRow(rounds, "  of which: to the application object", Of(&TRound::Program, ToApplication), "empty Qt window",
              Of(&TRound::Empty, ToApplication));
    PairedRow(rounds, "  of which: application object to paint", Of(&TRound::Program, ApplicationToPaint),
              "empty Qt window", Of(&TRound::Empty, ApplicationToPaint));

    // A press must have its results on screen by the next 60 Hz frame, and should within half of
    // one, which leaves the other half to a slower machine.
    std::map<std::string, std::vector<double>> press, shown, dialogPress;
    for (const TRound& round : rounds) {
        for (const auto& [kind, times] : round.Program.PressNs)
            for (std::int64_t t : times)
                press[kind].push_back(bench::clock::Ms(t));
        for (const auto& [kind, times] : round.Program.ShownNs)
            for (std::int64_t t : times)
                shown[kind].push_back(bench::clock::Ms(t));
        for (const auto& [kind, times] : round.Dialog.PressNs)
            for (std::int64_t t : times)
                dialogPress[kind].push_back(bench::clock::Ms(t));
    }
    constexpr double Frame = bench::goal::FrameMs;
    constexpr double Aim = bench::goal::PressAimFrames;
    const std::string aim = "<= " + bench::GoalNumber(Aim) + " frame";
    for (const char* kind : {"cold 15", "cold 200", "warm 15", "warm 200"}) {
        const std::string k = kind;
        if (press[k].empty())
            Die(twin + " reported no press of kind " + k);
        const double t = bench::Median(press[k]);
        const std::string label = "press to results, " + k.substr(5) + " elements, " + k.substr(0, 4);
        bench::Row(label, t, "ms", "one 60 Hz frame", Frame, {"<= 1 frame", t <= Frame, aim, t <= Aim * Frame});
        bench::Row("  of which: click to the window's show event", bench::Median(shown[k]), "ms", "one 60 Hz frame",
                   Frame);
    }
    // The least a press that opens a window costs on this platform: a button that opens a dialog
    // with one line of text.
    for (const char* kind : {"cold", "warm"}) {
        const std::vector<double>& times = dialogPress[std::string(kind) + " 0"];
        if (times.empty())
            Die(floor + " reported no press of its dialog, " + kind);
        bench::Row(std::string("press to a dialog, one line of text, ") + kind, bench::Median(times), "ms",
                   "one 60 Hz frame", Frame);
    }
    // Memory hardly moves from run to run: the ratio of the medians.
    const auto Peak = [](const TRun& run) { return MiB(run.PeakBytes); };
    const double memory = MedianOf(rounds, Of(&TRound::Program, Peak));
    const double textMemory = MedianOf(rounds, Of(&TRound::Text, Peak));
    constexpr double MemoryGoal = bench::goal::MemoryRatio;
    bench::Row("peak memory after one calculation", memory, "MiB", "window, one line of text", textMemory,
               {bench::AtMostTimes(MemoryGoal), memory <= MemoryGoal * textMemory, "", true});
    bench::Row("peak memory after one calculation", memory, "MiB", "empty Qt window",
               MedianOf(rounds, Of(&TRound::Empty, Peak)));
    return 0;
}
