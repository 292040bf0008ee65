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
#include <QString>

#include <memory>

class TNecRunner : public QObject {
    Q_OBJECT

public:
    // `program` is nec2c's path (see platform/NecProgram.h).
    explicit TNecRunner(QString program, QObject* parent = nullptr);
    ~TNecRunner() override;

    // Starts a sweep of `model` over the settings' band with at most `processes` at once; a
    // sweep already running is stopped first.
    void Start(const TNecModel& model, const TSimSettings& settings, int processes);
    // Kills every process at once and removes their files; the results in stay in Plan().
    // Emits nothing. Harmless when nothing runs.
    void Stop();

    bool Running() const;
    // The sweep as it stands: the results in, in rising frequency, and the frequencies planned.
    const TSweepPlan& Plan() const;
    // Processes running now (for the tests: none once a sweep has ended or stopped).
    int ProcessCount() const;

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
    std::unique_ptr<TState> state_;
};
