// The sweep of the start-up design, as bench/run measures it, one line per figure (bench/Rows.h):
// - its wall time through the runner, one nec2c process per core as the window runs it, against
//   one nec2c process running the same deck over the frequencies the sweep ended up with, in the
//   same run; judged by the parallel efficiency over min(cores, SweepCores) processes (bench/Goals.h);
// - in the simulation window on Qt's offscreen platform with real widgets, the press of
//   «Моделировать» until the first point stands painted on the plot, and the longest time the
//   user-interface thread is busy at a time during the sweep (bench/sim/WindowSweep.h).
//   mirdex_bench_sweep [--repeats N] [--smoke]
// --repeats: pairs of the runner's sweep and the single process over that sweep's frequencies (3
//   unless told); the ratio is the median of the pairs' ratios.
// --smoke: a small design over a few frequencies, once each: proves that every part runs (CTest's
//   bench label); its figures mean nothing.

#include "bench/Goals.h"
#include "bench/Rows.h"
#include "bench/sim/MachineLoad.h"
#include "bench/sim/TimedApplication.h"
#include "bench/sim/WindowSweep.h"
#include "bench/startup/Clock.h"
#include "engine/DesignCalculation.h"
#include "platform/NecProgram.h"
#include "platform/SystemMemory.h"
#include "sim/NecModel.h"
#include "sim/NecOutput.h"
#include "sim/NecRunner.h"
#include "sim/SimSettings.h"
#include "sim/Sweep.h"
#include "sim/SweepCost.h"
#include "tests/support/DesignFixtures.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Die(const std::string& message)
{
    std::fprintf(stderr, "mirdex_bench_sweep: %s\n", message.c_str());
    std::exit(1);
}

double Seconds(std::int64_t ns)
{
    return static_cast<double>(ns) / 1e9;
}

// A sweep must end well within this; a hung one fails the run instead of the machine's patience.
constexpr int SweepLimitMs = 600'000;

struct TParallel {
    double Seconds = 0;
    // The processes' running time added up: against the single process's, what running apart
    // cost; over Seconds, how many ran on average.
    double ProcessSeconds = 0;
    double CpuSeconds = 0;  // the processes' processor time
    double OtherCores = 0;  // cores other programs kept busy meanwhile
    std::vector<TSweepPoint> Points;
};

struct TSingle {
    double Seconds = 0;
    double CpuSeconds = 0;
};

// One sweep through the runner, from Start until Finished arrives.
TParallel RunParallel(const QString& program, const TNecModel& model, const TSimSettings& settings, int processes)
{
    TNecRunner runner(program);
    QEventLoop loop;
    bool ended = false;
    QString failure;
    QObject::connect(&runner, &TNecRunner::Finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QObject::connect(&runner, &TNecRunner::Failed, &loop, [&](const QString& message) {
        failure = message.isEmpty() ? QStringLiteral("failed without a message") : message;
        ended = true;
        loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        failure = QStringLiteral("no end within the limit");
        loop.quit();
    });
    // The processes running, sampled each millisecond, each sample standing for the time until
    // the next.
    TParallel run;
    int running = 0;
    std::int64_t sampled = 0;
    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    sampler.setInterval(1);
    const auto Sample = [&] {
        const std::int64_t now = bench::clock::NowNs();
        run.ProcessSeconds += running * Seconds(now - sampled);
        sampled = now;
        running = runner.ProcessCount();
    };
    QObject::connect(&sampler, &QTimer::timeout, &loop, Sample);

    const double cpu = bench::ChildrenProcessorSeconds();
    const bench::TProcessorTime before = bench::ReadProcessorTime();
    const std::int64_t started = bench::clock::NowNs();
    runner.Start(model, settings, processes);
    sampled = bench::clock::NowNs();
    running = runner.ProcessCount();
    sampler.start();
    limit.start(SweepLimitMs);
    if (!ended)
        loop.exec();
    const std::int64_t finished = bench::clock::NowNs();
    Sample();
    if (!failure.isEmpty())
        Die("the runner's sweep: " + failure.toStdString());
    run.Seconds = Seconds(finished - started);
    run.CpuSeconds = bench::ChildrenProcessorSeconds() - cpu;
    run.OtherCores = bench::OtherProgramsCores(before, bench::ReadProcessorTime(), run.Seconds);
    run.Points = runner.Plan().Points();
    if (run.Points.empty() || static_cast<int>(run.Points.size()) != runner.Plan().Planned())
        Die("the runner's sweep ended with " + std::to_string(run.Points.size()) + " points of " +
            std::to_string(runner.Plan().Planned()) + " planned");
    return run;
}

std::vector<double> FrequenciesOf(const std::vector<TSweepPoint>& points)
{
    std::vector<double> frequencies;
    for (const TSweepPoint& point : points)
        frequencies.push_back(point.Frequency);
    return frequencies;
}

// One nec2c process on one deck of every frequency the sweep ran: the process's own time, from
// its start to its end; the deck is written before and the output read after. The output must
// hold every frequency and give the runner's impedances, or the two did not do the same work.
TSingle RunSingle(const QString& program, const TNecModel& model, const std::vector<TSweepPoint>& points)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        Die("no temporary folder: " + folder.errorString().toStdString());
    const std::vector<double> frequencies = FrequenciesOf(points);
    const std::string deck = WriteNecDeck(model, frequencies, {});
    QFile deckFile(folder.filePath(QStringLiteral("sweep.nec")));
    if (!deckFile.open(QIODevice::WriteOnly) ||
        deckFile.write(deck.data(), static_cast<qint64>(deck.size())) != static_cast<qint64>(deck.size()))
        Die("cannot write " + deckFile.fileName().toStdString());
    deckFile.close();

    QProcess nec;
    nec.setWorkingDirectory(folder.path());
    nec.setProgram(program);
    nec.setArguments({QStringLiteral("-i"), QStringLiteral("sweep.nec"), QStringLiteral("-o"),
                      QStringLiteral("sweep.out")});
    nec.setStandardOutputFile(QProcess::nullDevice());
    nec.setStandardErrorFile(QProcess::nullDevice());
    const double cpu = bench::ChildrenProcessorSeconds();
    const std::int64_t started = bench::clock::NowNs();
    nec.start();
    if (!nec.waitForStarted(-1))
        Die(program.toStdString() + ": " + nec.errorString().toStdString());
    if (!nec.waitForFinished(SweepLimitMs)) {
        nec.kill();
        nec.waitForFinished(-1);
        Die("the single nec2c process did not end within the limit");
    }
    const std::int64_t finished = bench::clock::NowNs();
    const TSingle single{Seconds(finished - started), bench::ChildrenProcessorSeconds() - cpu};
    if (nec.exitStatus() != QProcess::NormalExit || nec.exitCode() != 0)
        Die("the single nec2c process ended with status " + std::to_string(nec.exitCode()));

    QFile outFile(folder.filePath(QStringLiteral("sweep.out")));
    if (!outFile.open(QIODevice::ReadOnly))
        Die("the single nec2c process left no output");
    const QByteArray text = outFile.readAll();
    const TNecOutput output = ReadNecOutput(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!output.Error.empty())
        Die("the single nec2c process: " + output.Error);
    if (output.Frequencies.size() != points.size())
        Die("the single nec2c process gave " + std::to_string(output.Frequencies.size()) + " frequencies of " +
            std::to_string(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double difference = std::abs(output.Frequencies[i].Impedance - points[i].Impedance);
        if (difference > 1e-6 * std::max(1.0, std::abs(points[i].Impedance)))
            Die("the single process and the runner differ at " + bench::Figure(points[i].Frequency) + " MHz");
    }
    return single;
}

// A small design over a narrow band: a few short wires, some milliseconds a frequency.
constexpr TDesignInput SmokeInput{420, 450, 50, 25, 0.8, 0, true};

}  // namespace

int main(int argc, char* argv[])
{
    // Real widgets, on the platform the tests use, unless one is named.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTimedApplication app(argc, argv);
    int repeats = 3;
    bool smoke = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--smoke")
            smoke = true;
        else if (option == "--repeats" && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
        else
            Die("usage: mirdex_bench_sweep [--repeats N] [--smoke]");
    }
    if (smoke)
        repeats = 1;

    const QString program = NecProgram();
    if (program.isEmpty())
        Die("nec2c is not installed (Debian's package nec2c)");
    static TDesignResult design;
    TDesignInput input = smoke ? SmokeInput : DefaultInput;
    CalculateDesign(input, design);
    TSimSettings settings = DefaultSimSettings(design);
    if (smoke)
        settings.FrequencyCount = 5;
    if (const auto problem = CheckSimSettings(design, settings))
        Die("the settings cannot be modelled: " + problem->Message);
    const TNecModel model = BuildNecModel(design, settings);
    const int cores = std::max(1, QThread::idealThreadCount());
    const int processes = SweepProcesses(ModelMatrixBytes(model), PhysicalMemoryBytes(), cores);
    if (processes < 1)
        Die("the model does not fit in memory");

    // Each sweep, then one process over the frequencies that sweep ran: the refinement follows
    // the order in which results come in, so two sweeps may end with different frequencies.
    std::vector<double> ratios, parallelSeconds, singleSeconds, processSeconds, parallelCpu, singleCpu, otherCores;
    std::size_t fewest = 0, most = 0;
    for (int i = 0; i < repeats; ++i) {
        const TParallel parallel = RunParallel(program, model, settings, processes);
        const TSingle single = RunSingle(program, model, parallel.Points);
        fewest = i == 0 ? parallel.Points.size() : std::min(fewest, parallel.Points.size());
        most = std::max(most, parallel.Points.size());
        parallelSeconds.push_back(parallel.Seconds);
        processSeconds.push_back(parallel.ProcessSeconds);
        parallelCpu.push_back(parallel.CpuSeconds);
        otherCores.push_back(parallel.OtherCores);
        singleSeconds.push_back(single.Seconds);
        singleCpu.push_back(single.CpuSeconds);
        ratios.push_back(parallel.Seconds / single.Seconds);
    }

    const int counted = std::min(cores, bench::goal::SweepCores);
    const double ratio = bench::Median(ratios);
    const double bound = 1 / (bench::goal::SweepEfficiency * counted);
    const double efficiency = 1 / (ratio * counted);
    const double parallel = bench::Median(parallelSeconds);
    const double single = bench::Median(singleSeconds);
    char ratioText[32];
    std::snprintf(ratioText, sizeof ratioText, "%.3fx", ratio);
    const std::string name = std::string(smoke ? "smoke sweep, " : "sweep of the start-up design, ") +
                             std::to_string(model.SegmentCount) + " segments, " + std::to_string(fewest) +
                             (most > fewest ? " to " + std::to_string(most) : "") + " frequencies, " +
                             std::to_string(processes) + " processes";
    bench::RowWithRatio(name, bench::Figure(parallel) + " s", "one nec2c process, same deck",
                        bench::Figure(single) + " s", ratioText, {bench::AtMostTimes(bound), ratio <= bound, "", true});
    bench::RowWithRatio("  parallel efficiency over " + std::to_string(counted) + " processes",
                        bench::Figure(efficiency), "", "", "",
                        {">= " + bench::GoalNumber(bench::goal::SweepEfficiency),
                         efficiency >= bench::goal::SweepEfficiency, "", true});
    // Where the efficiency goes: how many of the processes allowed ran on average (the refinement
    // waits for results); their running time added up against the single process's (what a
    // process's start, its deck and its output, and sharing the machine cost); and their processor
    // time against the single process's (the part of that which is work, not waiting for a core).
    const double processTime = bench::Median(processSeconds);
    bench::RowWithRatio("  of which: processes running, mean", bench::Figure(processTime / parallel),
                        "processes allowed", std::to_string(processes), bench::Times(processTime / parallel / processes));
    bench::Row("  of which: running time, the processes added", processTime, "s", "one nec2c process, same deck",
               single);
    bench::Row("  of which: processor time, the processes added", bench::Median(parallelCpu), "s",
               "one nec2c process, same deck", bench::Median(singleCpu));
    // Cores that other programs took meanwhile, which the sweep's processes had to share.
    bench::RowWithRatio("  meanwhile: cores busy with other programs", bench::Figure(bench::Median(otherCores)), "cores",
                        std::to_string(cores), bench::Times(bench::Median(otherCores) / cores));

    const TWindowSweep window = MeasureWindowSweep(app, design, settings.FrequencyCount, SweepLimitMs);
    const std::string firstPointGoal = bench::GoalNumber(bench::goal::FirstPointMs) + " ms";
    bench::Row("window: press to the first point painted", window.FirstPaintedMs, "ms", firstPointGoal,
               bench::goal::FirstPointMs,
               {"<= " + firstPointGoal, window.FirstPaintedMs <= bench::goal::FirstPointMs, "", true});
    bench::Row("  of which: to the window's handling of it", window.FirstHandledMs, "ms", firstPointGoal,
               bench::goal::FirstPointMs);
    constexpr double Frame = bench::goal::FrameMs;
    bench::Row("window: UI thread busy at a time, longest", window.LongestGapMs, "ms",
               "one 60 Hz frame", Frame, {"<= 1 frame", window.LongestGapMs <= Frame, "", true});
    bench::Row("  of which: the thread's processor time", window.LongestGapCpuMs, "ms", "one 60 Hz frame", Frame);
    bench::Row("  99th percentile of the 1 ms timer's gaps", window.Gap99Ms, "ms", "one 60 Hz frame", Frame);
    bench::Row("  longest single event: " + window.LongestEvent.What, window.LongestEvent.Ms, "ms", "one 60 Hz frame",
               Frame);
    bench::RowWithRatio("  meanwhile: cores busy with other programs", bench::Figure(window.OtherCores), "cores",
                        std::to_string(cores), bench::Times(window.OtherCores / cores));
    bench::Row("window: the whole sweep, " + std::to_string(window.Points) + " frequencies", window.SweepSeconds, "s",
               "the runner's alone", parallel);
    return 0;
}
