#pragma once
// Runs a sweep through nec2c, one process a frequency and up to a given number at once, each a
// separate program so that a failing engine cannot take the program with it. Each process works
// in a temporary folder of the runner's own on a deck that WriteNecDeck wrote, with file names
// relative to that folder; its output is read when it ends. Results arrive on the thread that owns
// the runner, as each process ends. Stop kills every process at once and keeps what was done; no
// process, file or folder outlives a sweep or the runner.

#include "sim/NecModel.h"
#include "sim/SimSettings.h"
#include "sim/Sweep.h"

#include <QObject>
#include <QProcess>
#include <QString>

#include <memory>
#include <string>

// One run of nec2c on a given deck: writes it as `name`.nec in `folder`, starts nec2c there with
// file names relative to it, and when the process ends reads `name`.out and removes both files.
// Ended arrives once, from the event loop, never from inside Start. The runner's sweep is made of
// these; the tests run decks of their own through it.
class TNecJob : public QObject {
    Q_OBJECT

public:
    TNecJob(QString program, QString folder, QString name, QObject* parent = nullptr);
    ~TNecJob() override;

    void Start(const std::string& deck);
    // Kills the process and emits nothing from then on; harmless when it has ended or never
    // started. The destructor waits briefly for a killed process to end and removes the files,
    // so that a runner kills all of its processes before it waits for any.
    void Kill();

signals:
    // `error` is empty for a run that ended normally and gave output the reader took; otherwise
    // Russian: a sentence that quotes nec2c's own error text where its output has one, else how
    // the run ended (it could not start, it crashed, its exit code) or why its output could not be
    // read.
    void Ended(const TNecOutput& output, const QString& error);

private:
    void OnFinished(int exitCode, QProcess::ExitStatus status);
    void OnErrorOccurred(QProcess::ProcessError error);
    void ReadErrorText();
    void End(const TNecOutput& output, const QString& error);
    void RemoveFiles() const;

    QString program_;
    QString folder_;
    QString name_;
    QProcess process_;
    QByteArray errorText_;  // the first few kilobytes of what nec2c wrote to standard error
    bool ended_ = false;
};

class TNecRunner : public QObject {
    Q_OBJECT

public:
    // `program` is nec2c's path (see platform/NecProgram.h).
    explicit TNecRunner(QString program, QObject* parent = nullptr);
    ~TNecRunner() override;

    // Starts a sweep of `model` over the settings' band with at most `processes` at once (one
    // when less is asked); a sweep already running is stopped first. Nothing is emitted before
    // Start returns, not even for an engine that cannot start.
    void Start(const TNecModel& model, const TSimSettings& settings, int processes);
    // Kills every process at once and removes their files; the results in stay in Plan().
    // Emits nothing. Harmless when nothing runs.
    void Stop();

    bool Running() const;
    // The sweep as it stands: the results in, in rising frequency, and the frequencies planned.
    const TSweepPlan& Plan() const;
    // Processes running now (for the tests: none once a sweep has ended or stopped).
    int ProcessCount() const;
    // The temporary folder of the sweep running, empty when none (for the tests).
    QString Folder() const;

signals:
    // One frequency's result, as its process ends.
    void PointReady(const TSweepPoint& point);
    // Every planned frequency has its result.
    void Finished();
    // The engine could not start or a run ended in an error (nec2c's own text, or why its output
    // could not be read): every process is stopped, the results in stay.
    void Failed(const QString& message);

private:
    struct TState;
    void Fill();
    void OnJobEnded(TNecJob* job, const TNecOutput& output, const QString& error);
    void Fail(const QString& message);
    void EndSweep();

    std::unique_ptr<TState> state_;
};
