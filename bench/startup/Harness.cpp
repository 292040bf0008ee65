// Starts the program twin and the floor program (an empty window, the same window with one line of
// text, and that window with a button that opens a dialog with one line of text) in turn, each in a
// fresh process on the same Qt platform (offscreen unless --platform names another), and reports the
// medians: start-up until the first window has been painted (from just before the child was started
// to its report), the press of «Расчет» until the results window has been painted, cold and warm,
// for 15 and 200 elements, beside the click that opens the floor's dialog, and the peak memory. One
// line per figure, tab-separated: name, value with unit, reference, its value, ratio, goal, goal
// met, aim, aim reached.
//   mirdex_bench_startup [--runs N] [--warm N] [--platform NAME] [--twin PATH] [--floor PATH]
// The twin and the floor program are taken from beside the harness unless named. Each child is
// started with QProcess; it reads its words from MIRDEX_BENCH_PROBE and reports on its standard
// output (bench/startup/Probe.h), its standard error kept for the diagnosis.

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

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Three significant digits or more, never an exponent: 0.123, 12.3, 1234.
std::string Figure(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, x >= 100 ? "%.0f" : x >= 10 ? "%.1f" : x >= 1 ? "%.2f" : "%.3f", x);
    return text;
}

// A figure without a goal of its own shows where the time of one that has a goal goes. An aim is
// what a figure should come to in time; unlike a goal, falling short of it is no fault yet.
struct TJudged {
    std::string Goal;  // empty for none
    bool Met = true;
    std::string Aim;  // empty for none
    bool Reached = true;
};

void Row(const std::string& name, double value, const std::string& unit, const std::string& reference,
         double referenceValue, const TJudged& judged = {})
{
    const char* met = judged.Goal.empty() ? "" : judged.Met ? "yes" : "NO";
    const char* reached = judged.Aim.empty() ? "" : judged.Reached ? "yes" : "not yet";
    std::printf("%s\t%s %s\t%s\t%s %s\t%.2fx\t%s\t%s\t%s\t%s\n", name.c_str(), Figure(value).c_str(), unit.c_str(),
                reference.c_str(), Figure(referenceValue).c_str(), unit.c_str(), value / referenceValue,
                judged.Goal.c_str(), met, judged.Aim.c_str(), reached);
}

}  // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const std::string beside = QCoreApplication::applicationDirPath().toStdString() + "/";
    int runs = 10;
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
            runs = std::max(1, std::atoi(value.c_str()));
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
    // Both programs on the same platform plugin; offscreen keeps a display server's latency out of
    // either.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromStdString(platform));

    std::vector<double> startup, floorStartup, application, floorApplication, peak, floorPeak;
    std::vector<double> textStartup, textApplication, textPeak;
    std::map<std::string, std::vector<double>> press, shown, dialogPress;
    // Alternating which program starts first, and which design is pressed cold, spreads any drift
    // of the machine evenly over both programs and both designs: all four combinations come round.
    const auto Ms = [](std::int64_t ns) { return static_cast<double>(ns) / 1e6; };
    const auto MiB = [](std::int64_t bytes) { return static_cast<double>(bytes) / (1024 * 1024); };
    const std::string dialogWords = "dialog " + std::to_string(warm);
    for (int i = 0; i < 2 * runs; ++i) {
        const std::string twinWords = (i % 2 ? "200 " : "15 ") + std::to_string(warm);
        const bool floorFirst = (i / 2) % 2 == 0;
        TRun base;
        TRun program;
        TRun text;
        TRun dialog;
        if (floorFirst) {
            base = RunOnce(environment, floor, "");
            text = RunOnce(environment, floor, "text");
            dialog = RunOnce(environment, floor, dialogWords);
        }
        program = RunOnce(environment, twin, twinWords);
        if (!floorFirst) {
            dialog = RunOnce(environment, floor, dialogWords);
            text = RunOnce(environment, floor, "text");
            base = RunOnce(environment, floor, "");
        }
        textStartup.push_back(Ms(text.StartupNs));
        textApplication.push_back(Ms(text.ApplicationNs));
        textPeak.push_back(MiB(text.PeakBytes));
        floorStartup.push_back(Ms(base.StartupNs));
        floorApplication.push_back(Ms(base.ApplicationNs));
        application.push_back(Ms(program.ApplicationNs));
        floorPeak.push_back(MiB(base.PeakBytes));
        startup.push_back(Ms(program.StartupNs));
        peak.push_back(MiB(program.PeakBytes));
        for (const auto& [kind, times] : program.PressNs)
            for (std::int64_t t : times)
                press[kind].push_back(Ms(t));
        for (const auto& [kind, times] : program.ShownNs)
            for (std::int64_t t : times)
                shown[kind].push_back(Ms(t));
        for (const auto& [kind, times] : dialog.PressNs)
            for (std::int64_t t : times)
                dialogPress[kind].push_back(Ms(t));
    }

    const double start = Median(startup);
    const double floorStart = Median(floorStartup);
    const double textStart = Median(textStartup);
    Row("start-up to first paint", start, "ms", "window, one line of text", textStart,
        {"<= 1.3x", start <= 1.3 * textStart, "", true});
    Row("  of which: application object to paint", start - Median(application), "ms", "window, one line of text",
        textStart - Median(textApplication));
    // Where the gap to the one-line window comes from, before any text: the empty window.
    Row("start-up to first paint", start, "ms", "empty Qt window", floorStart);
    Row("  of which: to the application object", Median(application), "ms", "empty Qt window",
        Median(floorApplication));
    // The difference of two medians, not the median of differences: an outline, not a figure.
    Row("  of which: application object to paint", start - Median(application), "ms", "empty Qt window",
        floorStart - Median(floorApplication));
    // A press must have its results on screen by the next 60 Hz frame, and should within half of
    // one, which leaves the other half to a slower machine.
    constexpr double Frame = 1000.0 / 60;
    for (const char* kind : {"cold 15", "cold 200", "warm 15", "warm 200"}) {
        const std::string k = kind;
        if (press[k].empty())
            Die(twin + " reported no press of kind " + k);
        const double t = Median(press[k]);
        const std::string label = "press to results, " + k.substr(5) + " elements, " + k.substr(0, 4);
        Row(label, t, "ms", "one 60 Hz frame", Frame, {"<= 1 frame", t <= Frame, "<= 0.5 frame", t <= 0.5 * Frame});
        Row("  of which: click to the window's show event", Median(shown[k]), "ms", "one 60 Hz frame", Frame);
    }
    // The least a press that opens a window costs on this platform: a button that opens a dialog
    // with one line of text.
    for (const char* kind : {"cold", "warm"}) {
        const std::vector<double>& times = dialogPress[std::string(kind) + " 0"];
        if (times.empty())
            Die(floor + " reported no press of its dialog, " + kind);
        Row(std::string("press to a dialog, one line of text, ") + kind, Median(times), "ms", "one 60 Hz frame", Frame);
    }
    const double memory = Median(peak);
    const double floorMemory = Median(floorPeak);
    const double textMemory = Median(textPeak);
    Row("peak memory after one calculation", memory, "MiB", "window, one line of text", textMemory,
        {"<= 1.3x", memory <= 1.3 * textMemory, "", true});
    Row("peak memory after one calculation", memory, "MiB", "empty Qt window", floorMemory);
    return 0;
}
