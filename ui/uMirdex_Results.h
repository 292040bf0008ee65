#pragma once
// The results window: the summary of the design, a small drawing with «Просмотр» that opens the
// full one, and the element table. FormShow builds every text and row again from DesignResult at
// each showing; «Печать...» prints the window as it stands on one page.

#include "ui/ModalForm.h"

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QPaintDevice;
class QPrinter;
class QPushButton;
class QTableWidget;
class TBevel;
class TfPic;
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
    QTableWidget* lv1;
    // The printer the print dialog edits, kept so that the next printout offers the same choice.
    // Made at the first printout: setting up the print system is slow, and most runs never print.
    std::unique_ptr<QPrinter> dPRN;
    QPrinter& Printer();
    QPushButton* cView;

    // The eleven summary labels from top to bottom, in the order of the summary lines.
    std::array<QLabel*, 11> SummaryLabels() const;

    // Does beforehand, while the window is hidden, what its next showing would otherwise do on the
    // user's time: making its native window and backing store (closing the window destroys both),
    // polishing the controls, opening the fonts, laying out the labels and the table and drawing
    // them once, with the texts of `likely`, the design most likely shown next, so that their
    // glyphs stand ready. Shows nothing, and changes nothing that the window shows or where; the
    // showing builds its texts from DesignResult as always. Does nothing while the window has its
    // native window. The window does it again itself, with DesignResult, in the first idle moment
    // after each time it is hidden. What fails here is left to the showing, which reports it.
    void PrepareShowing(const TDesignResult& likely);

    void FormShow() override;
    void bCloseClick();
    bool FormKeyDown(QKeyEvent* event) override;
    void bPrintClick();
    void cViewClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowSelection(bool shown);
    void PrepareUnshownWindow(const TDesignResult& likely);
    void DrawTextsOf(const TDesignResult& design, QPaintDevice& device) const;

    TfPic* picture_ = nullptr;
};

extern TfResults* fResults;
