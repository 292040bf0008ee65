#pragma once
// The simulation window: the design of the results window modelled with NEC-2 over a band. The
// settings (filled from DefaultSimSettings at each showing), a line of what a run will cost and of
// the boom as a line, «Моделировать» that runs the sweep through nec2c, «Стоп», a progress bar, the
// SWR, gain and front-to-back plots with the picked frequency's patterns and figures, the table
// of the sweep (the copy keys take it as text), a summary line, and «Сохранить модель...» that
// writes the model as a NEC-2 deck. Resizable; closing it stops a run.

#include "engine/DesignRecord.h"
#include "sim/SimSettings.h"
#include "sim/Sweep.h"
#include "ui/ModalForm.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class TNecRunner;
class TPatternPlot;
class TSweepPlot;
class TSweepRows;

class TfSim : public TModalForm {
    Q_OBJECT

public:
    explicit TfSim(QWidget* parent = nullptr);
    ~TfSim() override;

    // The design the next showing models (a copy is kept).
    void SetDesign(const TDesignResult& design);

    QGroupBox* gSettings;
    QLineEdit* eDiameter;
    QCheckBox* cTaper;
    QLineEdit* eLow;
    QLineEdit* eHigh;
    QLineEdit* eCount;
    QLineEdit* eReference;
    QLabel* lModel;   // segments and time, the boom as a line
    QLabel* lEngine;  // only while nec2c is missing
    QProgressBar* pbSweep;
    QPushButton* bRun;
    QPushButton* bStop;
    QPushButton* bSave;
    QPushButton* bClose;
    QTabWidget* tabs;
    TSweepPlot* pSwr;
    TSweepPlot* pGain;
    TSweepPlot* pFrontToBack;
    TPatternPlot* pPattern;
    QLabel* lPoint;    // the picked frequency's figures
    QTableView* tSweep;
    QLabel* lSummary;

    // The settings as the boxes hold them, read as the main window reads numbers and checked; on
    // bad input the warning box says why, the focus goes to the box at fault and nothing is
    // returned.
    std::optional<TSimSettings> ReadSettings();

    // Shows a sweep as it stands: plots, table, summary, and the progress of `planned` frequencies.
    // Until the user picks a frequency, the point nearest the middle of the band (on the log
    // axis) is picked; once the user has, the frequency picked stays picked as points come in.
    void ShowPoints(const std::vector<TSweepPoint>& points, int planned);
    // Picks point `index` of the sweep shown, in every plot, the pattern and its line, as the user
    // does with a click, a key or a row of the table.
    void PickPoint(int index);
    const std::vector<TSweepPoint>& Points() const { return points_; }

    // Writes the deck of the current settings to `path`, through a temporary file renamed at the
    // end; a failure is said in the warning box and leaves no file. True when it was written.
    bool SaveDeck(const QString& path);

    // Whether a sweep runs, and the runner of the last one (null before the first).
    bool Running() const;
    const TNecRunner* Runner() const { return runner_.get(); }

    void FormShow() override;
    void setVisible(bool visible) override;
    void bRunClick();
    void bStopClick();
    void bSaveClick();
    void bCloseClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddEdit(QWidget* parent, const char* name, const char* caption, const char* hint);
    QLineEdit* EditOf(TSimField field) const;
    // The boxes read in their order as the main window reads numbers: the settings, or the first
    // box whose text is not one (the count not a whole one) with the warning that says so.
    struct TTyped {
        TSimSettings Settings{};
        QLineEdit* Bad = nullptr;
        QString Message;
    };
    TTyped ReadTyped() const;
    // The model of `settings` and how many processes its sweep runs at once: none where one
    // process's model would not fit in the computer's memory.
    struct TRunPlan;
    TRunPlan PlanRun(const TSimSettings& settings) const;
    void UpdateModelLine();
    void FitColumns();
    void SetRunning(bool running);
    // Shows the runner's points as they stand, which leaves a pending showing nothing to do.
    void ShowRunnerPoints();
    void PointReady();
    void SweepFinished();
    void SweepFailed(const QString& message);
    bool SaveDeck(const QString& path, const TSimSettings& settings);

    std::array<TSweepPlot*, 3> plots_{};  // the SWR, gain and front-to-back plots
    TDesignResult design_{};
    QString boomLine_;  // the boom as a line, of the design; empty for none
    QString program_;
    std::unique_ptr<TNecRunner> runner_;
    TSweepRows* rows_;
    std::vector<TSweepPoint> points_;
    void Show(int index);

    int picked_ = -1;
    bool userPicked_ = false;
    bool showPending_ = false;  // the points that came in are shown at the next turn of the loop
};
