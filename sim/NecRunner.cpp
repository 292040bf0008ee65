#include "sim/NecRunner.h"

#include "platform/Utf8.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Enough of standard error to say why nec2c stopped; a runaway engine cannot fill the memory.
constexpr qsizetype ErrorTextLimit = 4096;
#ifndef Q_OS_WIN
// What BELOW_NORMAL_PRIORITY_CLASS is on Windows; the niceness of background jobs.
constexpr int EngineNiceness = 10;
#endif
// A killed process ends within milliseconds; this only bounds a system that does not answer.
constexpr int KillWaitMs = 3000;

}  // namespace

TNecJob::TNecJob(QString program, QString folder, QString name, QObject* parent)
    : QObject(parent), program_(std::move(program)), folder_(std::move(folder)), name_(std::move(name))
{
    process_.setWorkingDirectory(folder_);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    // The engine runs below the normal priority, as background computing does: with a process on
    // every core, the window's thread would otherwise wait for a core behind them.
#ifdef Q_OS_WIN
    // No console at all: no console window, and no console host that would outlive the process
    // and keep the folder, its working directory, from being removed.
    process_.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
        arguments->flags |= DETACHED_PROCESS | BELOW_NORMAL_PRIORITY_CLASS;
    });
#else
    process_.setChildProcessModifier([] { (void)::nice(EngineNiceness); });
#endif
    connect(&process_, &QProcess::finished, this, &TNecJob::OnFinished);
    connect(&process_, &QProcess::errorOccurred, this, &TNecJob::OnErrorOccurred);
    connect(&process_, &QProcess::readyReadStandardError, this, &TNecJob::ReadErrorText);
}

TNecJob::~TNecJob()
{
    Kill();
    if (process_.state() != QProcess::NotRunning)
        process_.waitForFinished(KillWaitMs);
    RemoveFiles();
}

void TNecJob::Start(const std::string& deck)
{
    QFile file(folder_ + QLatin1Char('/') + name_ + QStringLiteral(".nec"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(deck.data(), static_cast<qint64>(deck.size())) != static_cast<qint64>(deck.size())
        || !file.flush()) {
        End({}, QStringLiteral("Не удалось записать модель для nec2c в папку %1.")
                    .arg(QDir::toNativeSeparators(folder_)));
        return;
    }
    file.close();
    if (program_.isEmpty()) {
        End({}, QStringLiteral("Программа моделирования nec2c не найдена."));
        return;
    }
    // Relative names: the folder's path never passes through nec2c's own encoding of arguments.
    process_.start(program_, {QStringLiteral("-i") + name_ + QStringLiteral(".nec"),
                              QStringLiteral("-o") + name_ + QStringLiteral(".out")});
}

void TNecJob::Kill()
{
    // Whatever the process says from here on is not wanted, and waitForFinished would say it now.
    disconnect(&process_, nullptr, this, nullptr);
    ended_ = true;
    if (process_.state() != QProcess::NotRunning)
        process_.kill();
}

void TNecJob::OnErrorOccurred(QProcess::ProcessError error)
{
    // A crash is followed by finished, which tells the rest.
    if (error == QProcess::FailedToStart)
        End({}, QStringLiteral("Не удалось запустить программу моделирования nec2c (%1).")
                    .arg(QDir::toNativeSeparators(program_)));
}

void TNecJob::ReadErrorText()
{
    const QByteArray text = process_.readAllStandardError();
    errorText_.append(text.first(std::min(text.size(), ErrorTextLimit - errorText_.size())));
}

void TNecJob::OnFinished(int exitCode, QProcess::ExitStatus status)
{
    ReadErrorText();
    QFile file(folder_ + QLatin1Char('/') + name_ + QStringLiteral(".out"));
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray text = opened ? file.readAll() : QByteArray();
    file.close();
    RemoveFiles();

    TNecOutput output = ReadNecOutput(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    const QString reader = FromUtf8(output.Error);
    QString error;
    if (status == QProcess::CrashExit || exitCode != 0) {
        if (output.ErrorFromNec) {
            error = QStringLiteral("Программа nec2c остановилась с ошибкой: %1.").arg(reader);
        } else {
            error = status == QProcess::CrashExit
                        ? QStringLiteral("Программа nec2c завершилась аварийно.")
                        : QStringLiteral("Программа nec2c завершилась с кодом %1.").arg(exitCode);
            // What it said on standard error (a deck it could not open), else what its output lacks.
            const QString said = QString::fromLocal8Bit(errorText_).trimmed();
            if (!said.isEmpty())
                error += QStringLiteral(" ") + said;
            else if (!reader.isEmpty())
                error += QStringLiteral(" ") + reader;
        }
    } else if (!opened) {
        error = QStringLiteral("Программа nec2c не записала файл результатов.");
    } else if (output.ErrorFromNec) {
        error = QStringLiteral("Программа nec2c остановилась с ошибкой: %1.").arg(reader);
    } else if (!reader.isEmpty()) {
        error = reader;
    } else if (output.Frequencies.empty()) {
        error = QStringLiteral("В результатах nec2c нет ни одной частоты.");
    }
    End(output, error);
}

void TNecJob::End(const TNecOutput& output, const QString& error)
{
    if (ended_)
        return;
    ended_ = true;
    // Never from inside Start or QProcess's own signals: the receiver may delete this job, or
    // start and stop sweeps, as soon as it hears.
    QMetaObject::invokeMethod(
        this, [this, output, error] { emit Ended(output, error); }, Qt::QueuedConnection);
}

void TNecJob::RemoveFiles() const
{
    QFile::remove(folder_ + QLatin1Char('/') + name_ + QStringLiteral(".nec"));
    QFile::remove(folder_ + QLatin1Char('/') + name_ + QStringLiteral(".out"));
}

struct TNecRunner::TState {
    struct TRun {
        TNecJob* Job;  // a child of the runner
        double Frequency;
    };

    QString Program;
    std::optional<TNecModel> Model;
    double ReferenceImpedance = 50;
    int Processes = 1;
    TSweepPlan Plan{1, 1, 0};  // nothing planned before the first sweep
    std::unique_ptr<QTemporaryDir> Folder;  // while a sweep runs, from its Start to its end
    std::vector<TRun> Runs;
    std::uint64_t Sweep = 0;     // changes with every Start and Stop: a late report is not heard
    std::uint64_t NextName = 0;  // the files of each process have names of their own
};

TNecRunner::TNecRunner(QString program, QObject* parent) : QObject(parent), state_(std::make_unique<TState>())
{
    state_->Program = std::move(program);
}

TNecRunner::~TNecRunner()
{
    Stop();
}

void TNecRunner::Start(const TNecModel& model, const TSimSettings& settings, int processes)
{
    Stop();
    TState& s = *state_;
    s.Model = model;
    s.ReferenceImpedance = settings.ReferenceImpedance;
    s.Processes = std::max(processes, 1);
    s.Plan = TSweepPlan(settings.LowFreq, settings.HighFreq, settings.FrequencyCount);
    s.Folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/mirdex-nec-XXXXXX"));
    const std::uint64_t sweep = s.Sweep;
    if (!s.Folder->isValid()) {
        const QString message = QStringLiteral("Не удалось создать временную папку для nec2c: %1.")
                                    .arg(s.Folder->errorString());
        QMetaObject::invokeMethod(
            this,
            [this, sweep, message] {
                if (state_->Sweep == sweep)
                    Fail(message);
            },
            Qt::QueuedConnection);
        return;
    }
    Fill();
    // A plan with nothing to run ends at once, but from the event loop as every other end.
    if (s.Runs.empty())
        QMetaObject::invokeMethod(
            this,
            [this, sweep] {
                if (state_->Sweep == sweep && state_->Runs.empty())
                    EndSweep();
            },
            Qt::QueuedConnection);
}

void TNecRunner::Stop()
{
    TState& s = *state_;
    ++s.Sweep;
    // Every process is killed before any is waited for.
    for (const TState::TRun& run : s.Runs)
        run.Job->Kill();
    for (const TState::TRun& run : s.Runs) {
        s.Plan.Drop(run.Frequency);
        delete run.Job;
    }
    s.Runs.clear();
    s.Folder.reset();
}

bool TNecRunner::Running() const
{
    return state_->Folder != nullptr;
}

const TSweepPlan& TNecRunner::Plan() const
{
    return state_->Plan;
}

int TNecRunner::ProcessCount() const
{
    return static_cast<int>(state_->Runs.size());
}

QString TNecRunner::Folder() const
{
    return state_->Folder ? state_->Folder->path() : QString();
}

void TNecRunner::Fill()
{
    TState& s = *state_;
    if (static_cast<int>(s.Runs.size()) >= s.Processes)
        return;
    const std::optional<double> frequency = s.Plan.Next();
    if (!frequency)
        return;
    const double frequencies[] = {*frequency};
    auto* job = new TNecJob(s.Program, s.Folder->path(), QStringLiteral("f%1").arg(s.NextName++), this);
    connect(job, &TNecJob::Ended, this,
            [this, job](const TNecOutput& output, const QString& error) { OnJobEnded(job, output, error); });
    s.Runs.push_back({job, *frequency});
    job->Start(WriteNecDeck(*s.Model, frequencies, {}));
    // One process a turn of the event loop: a start takes a fraction of a millisecond, but some
    // milliseconds while the others already compute on every core.
    if (static_cast<int>(s.Runs.size()) < s.Processes) {
        const std::uint64_t sweep = s.Sweep;
        QMetaObject::invokeMethod(
            this,
            [this, sweep] {
                if (state_->Sweep == sweep)
                    Fill();
            },
            Qt::QueuedConnection);
    }
}

void TNecRunner::OnJobEnded(TNecJob* job, const TNecOutput& output, const QString& error)
{
    TState& s = *state_;
    const auto at = std::find_if(s.Runs.begin(), s.Runs.end(), [job](const TState::TRun& run) { return run.Job == job; });
    if (at == s.Runs.end())
        return;
    const double frequency = at->Frequency;
    s.Runs.erase(at);
    // This slot runs inside the job's own signal.
    job->deleteLater();

    if (!error.isEmpty()) {
        s.Plan.Drop(frequency);
        Fail(error);
        return;
    }
    std::optional<TSweepPoint> point = MakeSweepPoint(output.Frequencies.front(), s.ReferenceImpedance);
    if (!point) {
        s.Plan.Drop(frequency);
        Fail(QStringLiteral("В результатах nec2c на частоте %1 МГц нет диаграмм направленности, заданных моделью.")
                 .arg(FromUtf8(SimNumberText(frequency))));
        return;
    }
    // nec2c prints the frequency to 5 digits; the plan takes the point under the one it handed out.
    point->Frequency = frequency;
    s.Plan.Add(*point);
    Fill();

    const QPointer<TNecRunner> self(this);
    const std::uint64_t sweep = s.Sweep;
    emit PointReady(*point);
    // The receiver may have stopped the sweep, started another or deleted the runner.
    if (!self || state_->Sweep != sweep)
        return;
    if (state_->Runs.empty())
        EndSweep();
}

void TNecRunner::Fail(const QString& message)
{
    Stop();
    emit Failed(message);
}

void TNecRunner::EndSweep()
{
    Stop();
    emit Finished();
}
