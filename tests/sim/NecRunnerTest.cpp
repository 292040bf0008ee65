#include "platform/NecProgram.h"
#include "platform/SystemMemory.h"
#include "sim/NecModel.h"
#include "sim/NecRunner.h"
#include "sim/SimSettings.h"
#include "tests/sim/ChildProcesses.h"
#include "tests/sim/EngineOverride.h"
#include "tests/sim/RunnerChecks.h"
#include "tests/support/DesignFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Five elements over 430-470 MHz: a sweep of a few points runs in a fraction of a second.
TDesignResult SmallDesign()
{
    return CalculatedDesign(AutoSigmaInput(430, 470, 50, 10, 0.8));
}

TSimSettings Settings(const TDesignResult& design, int count)
{
    TSimSettings settings = DefaultSimSettings(design);
    settings.FrequencyCount = count;
    return settings;
}

// What a runner said, in order.
struct TRecord {
    std::vector<TSweepPoint> Points;
    int Finished = 0;
    QStringList Failures;

    explicit TRecord(TNecRunner& runner)
    {
        QObject::connect(&runner, &TNecRunner::PointReady, &runner, [this](const TSweepPoint& p) { Points.push_back(p); });
        QObject::connect(&runner, &TNecRunner::Finished, &runner, [this] { ++Finished; });
        QObject::connect(&runner, &TNecRunner::Failed, &runner, [this](const QString& m) { Failures.push_back(m); });
    }
    bool Ended() const { return Finished > 0 || !Failures.isEmpty(); }
};

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 30000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

bool Russian(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]")));
}

}  // namespace

// The log-periodic example of the NEC-2 user's guide through the same process handling and
// reader as a sweep: the published input impedance and forward directive gain.
TEST(NecJob, ReproducesTheUserGuidesLogPeriodicExample)
{
    QFile deckFile(QStringLiteral(MIRDEX_SOURCE_DIR "/tests/sim/data/example5.nec"));
    ASSERT_TRUE(deckFile.open(QIODevice::ReadOnly));
    const QByteArray deck = deckFile.readAll();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    TNecJob job(NecProgram(), folder.path(), QStringLiteral("example5"));
    std::optional<TNecOutput> output;
    QString error;
    QObject::connect(&job, &TNecJob::Ended, [&](const TNecOutput& o, const QString& e) {
        output = o;
        error = e;
    });
    job.Start(deck.toStdString());
    ASSERT_TRUE(WaitUntil([&] { return output.has_value(); }));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(output->Frequencies.size(), 1U);
    const TNecFrequency& f = output->Frequencies[0];
    EXPECT_NEAR(f.Frequency, 46.29, 1e-9);
    EXPECT_NEAR(f.Impedance.real(), 42.3251, 0.01);
    EXPECT_NEAR(f.Impedance.imag(), -0.450185, 0.01);
    EXPECT_FALSE(f.PowerGain);
    ASSERT_EQ(f.Patterns.size(), 1U);
    ASSERT_FALSE(f.Patterns[0].empty());
    const TPatternRow& forward = f.Patterns[0][0];
    EXPECT_EQ(forward.Theta, 90);
    EXPECT_EQ(forward.Phi, 0);
    EXPECT_NEAR(forward.Total, 9.75, 0.01);
    // The deck and the output went with the process.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(ChildProcesses().empty());
}

TEST(NecRunner, ASmallSweepGivesEveryPlannedFrequencyInRisingOrderThenFinishes)
{
    const TDesignResult design = SmallDesign();
    const TSimSettings settings = Settings(design, 5);
    TNecRunner runner(NecProgram());
    TRecord record(runner);
    // The files of a process go as it ends: the folder holds no more than a deck and an output of
    // each process still running.
    qsizetype mostFiles = 0;
    QObject::connect(&runner, &TNecRunner::PointReady, &runner, [&] {
        mostFiles = std::max(mostFiles, QDir(runner.Folder()).entryList(QDir::Files).size() - 2 * runner.ProcessCount());
    });
    runner.Start(BuildNecModel(design, settings), settings, 2);
    const QString folder = runner.Folder();
    EXPECT_TRUE(runner.Running());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }));
    ASSERT_TRUE(record.Failures.isEmpty()) << record.Failures.join('\n').toStdString();
    QTest::qWait(50);  // a second Finished would come now
    EXPECT_EQ(record.Finished, 1);
    EXPECT_LE(mostFiles, 0);

    const TSweepPlan& plan = runner.Plan();
    EXPECT_TRUE(plan.Complete());
    EXPECT_GE(plan.Planned(), 5);
    EXPECT_EQ(plan.Done(), plan.Planned());
    EXPECT_EQ(static_cast<int>(record.Points.size()), plan.Done());
    const std::vector<TSweepPoint>& points = plan.Points();
    ASSERT_EQ(points.size(), record.Points.size());
    EXPECT_EQ(points.front().Frequency, settings.LowFreq);
    EXPECT_EQ(points.back().Frequency, settings.HighFreq);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TSweepPoint& p = points[i];
        SCOPED_TRACE(p.Frequency);
        if (i > 0) {
            EXPECT_GT(p.Frequency, points[i - 1].Frequency);
        }
        EXPECT_GT(p.Impedance.real(), 0);
        EXPECT_TRUE(std::isfinite(p.Impedance.imag()));
        EXPECT_GE(p.Swr, 1);
        EXPECT_TRUE(std::isfinite(p.Swr));
        EXPECT_GT(p.ForwardGain, 0);
        EXPECT_LT(p.ForwardGain, 15);
        EXPECT_GT(p.FrontToBack, 0);
        EXPECT_EQ(p.ElementPlane.size(), static_cast<std::size_t>(PatternSteps));
        EXPECT_EQ(p.CrossPlane.size(), static_cast<std::size_t>(PatternSteps));
    }
    ExpectNothingLeft(&runner, folder);
}

namespace {

// How a sweep is ended from outside: Stop, or the runner destroyed (the window closed).
enum class TEnding { Stop, Destroy };
constexpr TEnding Endings[] = {TEnding::Stop, TEnding::Destroy};

const char* Name(TEnding ending)
{
    return ending == TEnding::Stop ? "Stop" : "Destroy";
}

void End(TEnding ending, std::unique_ptr<TNecRunner>& runner)
{
    if (ending == TEnding::Stop)
        runner->Stop();
    else
        runner.reset();
}

// A sweep ended after its first result: that result stays, nothing else came, nothing is left.
// `runner` is null where the ending deleted it.
void ExpectOnlyTheFirstPointKept(const TRecord& record, const TNecRunner* runner, const QString& folder)
{
    EXPECT_EQ(record.Points.size(), 1U);
    EXPECT_EQ(record.Finished, 0);
    EXPECT_TRUE(record.Failures.isEmpty());
    if (runner) {
        EXPECT_EQ(runner->Plan().Done(), 1);
        const std::vector<TSweepPoint>& kept = runner->Plan().Points();
        EXPECT_EQ(kept.size(), 1U);
        if (kept.size() == 1 && record.Points.size() == 1) {
            EXPECT_EQ(kept[0].Frequency, record.Points[0].Frequency);
        }
    }
    ExpectNothingLeft(runner, folder);
}

}  // namespace

// Ended inside its own PointReady, as a window ends it when the user presses «Стоп» between two
// results: the other processes were started a moment ago.
TEST(EndingASweep, InsideItsOwnSignalKillsTheOthersAndLeavesNothing)
{
    const TDesignResult design = SmallDesign();
    const TSimSettings settings = Settings(design, 9);
    for (const TEnding ending : Endings) {
        SCOPED_TRACE(Name(ending));
        auto runner = std::make_unique<TNecRunner>(NecProgram());
        TRecord record(*runner);
        std::size_t childrenAtTheEnd = 0;
        int processesAtTheEnd = 0;
        QObject::connect(runner.get(), &TNecRunner::PointReady, runner.get(), [&] {
            if (record.Points.size() != 1)
                return;
            childrenAtTheEnd = ChildProcesses().size();
            processesAtTheEnd = runner->ProcessCount();
            End(ending, runner);
        });
        runner->Start(BuildNecModel(design, settings), settings, 3);
        const QString folder = runner->Folder();
        ASSERT_TRUE(WaitUntil([&] { return !record.Points.empty(); }));
        QTest::qWait(100);  // anything the killed processes would still say comes now

        EXPECT_EQ(processesAtTheEnd, 3);
        EXPECT_GE(childrenAtTheEnd, 1U);
        ExpectOnlyTheFirstPointKept(record, runner.get(), folder);
    }
}

// The first process runs nec2c, the others would run for half a minute: they are killed at once,
// and the one result stays.
TEST(EndingASweep, KillsLongRunningProcessesAtOnceAndKeepsWhatWasDone)
{
    const QString nec2c = NecProgram();
    const TDesignResult design = SmallDesign();
    const TSimSettings settings = Settings(design, 5);
    for (const TEnding ending : Endings) {
        SCOPED_TRACE(Name(ending));
        QTemporaryDir lock;
        const TScriptEngine engine(FirstThenSleep(QStringLiteral("  exec '%1' \"$@\"").arg(nec2c), lock.path()));
        auto runner = std::make_unique<TNecRunner>(engine.Path());
        TRecord record(*runner);
        runner->Start(BuildNecModel(design, settings), settings, 3);
        const QString folder = runner->Folder();
        ASSERT_TRUE(WaitUntil([&] { return record.Points.size() == 1 && ChildProcesses().size() == 3; }));
        EXPECT_EQ(runner->ProcessCount(), 3);

        QElapsedTimer timer;
        timer.start();
        End(ending, runner);
        EXPECT_LT(timer.elapsed(), 5000);
        QTest::qWait(100);
        ExpectOnlyTheFirstPointKept(record, runner.get(), folder);
    }
}

TEST(NecRunner, AMissingEngineFailsInRussianNamingItAndLeavesNothing)
{
    QTemporaryDir nowhere;
    const QString missing = nowhere.filePath(QStringLiteral("nec2c-missing"));
    {
        const TEngineOverride engine(missing);
        EXPECT_EQ(NecProgram(), QString()) << "a named program that is not there is none";
    }

    const TDesignResult design = SmallDesign();
    const TSimSettings settings = Settings(design, 5);
    // A program that is not there, and none found at all (NecProgram's empty string).
    for (const QString& program : {missing, QString()}) {
        SCOPED_TRACE(program.toStdString());
        TNecRunner runner(program);
        TRecord record(runner);
        runner.Start(BuildNecModel(design, settings), settings, 2);
        // Windows says at once that a program cannot start; the runner tells it from the event loop.
        EXPECT_FALSE(record.Ended());
        const QString folder = runner.Folder();
        ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }));
        QTest::qWait(50);
        ASSERT_EQ(record.Failures.size(), 1);
        EXPECT_TRUE(Russian(record.Failures[0])) << record.Failures[0].toStdString();
        EXPECT_TRUE(record.Failures[0].contains(QStringLiteral("nec2c"))) << record.Failures[0].toStdString();
        EXPECT_TRUE(record.Points.empty());
        EXPECT_EQ(record.Finished, 0);
        EXPECT_EQ(runner.Plan().Done(), 0);
        ExpectNothingLeft(&runner, folder);
    }
}

// Engines that fail in each way nec2c does: the first process fails, the others would sleep for
// half a minute and are killed with it.
TEST(NecRunner, AFailingEngineFailsWithItsErrorAndKillsTheOthers)
{
    struct Case {
        const char* Name;
        QString Body;       // the first process's part of the script; $2 is -o and its output file
        QString Expected;   // in the message
    };
    const QString nec2c = NecProgram();
    // Real nec2c on the reader's fixtures of its failures, in place of the sweep's deck.
    const auto onFixture = [&](const char* deck) {
        return QStringLiteral("  exec '%1' -i'%2' \"$2\"").arg(nec2c, QStringLiteral(MIRDEX_SOURCE_DIR "/tests/sim/data/") + deck);
    };
    const Case cases[] = {
        {"TheEnginesOwnErrorAtTheEndOfItsOutput", onFixture("error-tl.nec"), QStringLiteral("NO SEGMENT HAS AN ITAG OF 7")},
        {"ACommentBlockWithoutItsEnd", onFixture("error-comment.nec"), QStringLiteral("INCORRECT LABEL FOR A COMMENT CARD")},
        {"TheEnginesFloatingPointException", onFixture("error-zero-segments.nec"), QStringLiteral("кодом 8")},
        {"AnExitCodeWithoutOutput", QStringLiteral("  exit 252"), QStringLiteral("252")},
        {"ACrash", QStringLiteral("  kill -SEGV $$"), QStringLiteral("аварийно")},
        {"AnEmptyOutputAndExitCodeZero", QStringLiteral("  : > \"${2#-o}\"; exit 0"), QStringLiteral("Вывод nec2c пуст.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir lock;
        const TScriptEngine engine(FirstThenSleep(c.Body, lock.path()));
        const TDesignResult design = SmallDesign();
        const TSimSettings settings = Settings(design, 5);
        TNecRunner runner(engine.Path());
        TRecord record(runner);
        QElapsedTimer timer;
        timer.start();
        runner.Start(BuildNecModel(design, settings), settings, 3);
        const QString folder = runner.Folder();
        ASSERT_TRUE(WaitUntil([&] { return record.Ended(); }));
        EXPECT_LT(timer.elapsed(), 10000);
        QTest::qWait(50);
        ASSERT_EQ(record.Failures.size(), 1);
        const QString message = record.Failures[0];
        EXPECT_TRUE(Russian(message)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.Expected)) << message.toStdString();
        EXPECT_TRUE(record.Points.empty());
        EXPECT_EQ(record.Finished, 0);
        ExpectNothingLeft(&runner, folder);
    }
}

TEST(SystemMemory, IsThereAndPlausible)
{
    const std::uint64_t bytes = PhysicalMemoryBytes();
    EXPECT_GE(bytes, std::uint64_t{256} << 20);
    EXPECT_LT(bytes, std::uint64_t{1} << 50);
}
