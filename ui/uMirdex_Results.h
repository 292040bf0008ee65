#pragma once
// The results window: the summary of the design, a small drawing with «Просмотр» that opens the
// full one, and the element table, a table view over the rows of TElementRows. FormShow builds
// every text and row again from DesignResult at each showing; «Печать...» prints the window as it
// stands on one page, «Моделирование...» opens the simulation window for the design, and the copy
// keys put the whole result on the clipboard as text.

#include "text/ResultsText.h"
#include "ui/ModalForm.h"

#include <QByteArray>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTableView;
class TBevel;
class TElementRows;
class TfPic;
class TfSim;
struct TDesignResult;

class TfResults : public TModalForm {
    Q_OBJECT

public:
    explicit TfResults(QWidget* parent = nullptr);
    ~TfResults() override;

    // The drawing window that «Просмотр» opens; at start-up it is created after this one.
    void SetPictureWindow(TfPic* picture);

    QGroupBox* grp1;
    QLabel* lLow;
    QLabel* lHigh;
    QLabel* lTau;
    QLabel* lSigma;
    QLabel* lFeeder;
    QLabel* lBoomHalfs;
    QLabel* lGain;
    QLabel* lElems;
    QLabel* lBoomDiam;
    QLabel* lTotEl;
    QLabel* lTotBoom;
    QGroupBox* grp2;
    QLabel* iAntenna;
    TBevel* bvl1;
    QGroupBox* grp3;
    QPushButton* bClose;
    QPushButton* bPrint;
    QPushButton* bSim;
    QTableView* lv1;
    // The printer the print dialog edits, kept so that the next printout offers the same choice.
    // Made at the first printout: setting up the print system is slow, and most runs never print.
    std::unique_ptr<QPrinter> dPRN;
    QPrinter& Printer();
    QPushButton* cView;

    // The eleven summary labels from top to bottom, in the order of the summary lines.
    std::array<QLabel*, SummaryLineCount> SummaryLabels() const;

    // What each showing does before the window becomes visible: every text and row from `design`,
    // and at the first filling the small drawing. Throws where a value cannot be rounded (the lines
    // from that one on and the table are then empty), and where the drawing cannot be decoded.
    void Fill(const TDesignResult& design);

    // Fill with DesignResult, the last design that was calculated.
    void FormShow() override;
    void bCloseClick();
    void bPrintClick();
    void cViewClick();
    // Opens the simulation window modally for DesignResult; the window is made at the first press
    // (most runs never simulate, and start-up stays as quick as before) and kept.
    void bSimClick();
    // The simulation window, null until the first press of «Моделирование...».
    TfSim* SimulationWindow() const { return sim_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelection(bool shown);

    // The small drawing's JPEG, decoded into iAntenna at the first filling.
    QByteArray drawing_;
    TElementRows* rows_;
    TfPic* picture_ = nullptr;
    TfSim* sim_ = nullptr;
};

