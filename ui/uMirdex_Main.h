#pragma once
// The main window: the six inputs, «Расчет» that runs one calculation and shows its results,
// «Инфо» and «Отмена». Closing it in any way asks for confirmation first.

#include "text/InputReading.h"

#include <QWidget>

class TBevel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;
class QCloseEvent;
class QMoveEvent;
class TfAbout;
class TfResults;

class TfMirdex : public QWidget {
    Q_OBJECT

public:
    explicit TfMirdex(QWidget* parent = nullptr);

    // The modal windows it opens; they are created after it, once for the whole run. A main
    // window without them does everything but open them.
    void SetWindows(TfAbout* about, TfResults* results);

    // Places the window at the centre of the desktop, as at start-up.
    void CenterOnDesktop();

    QWidget* pTop;
    QLabel* iBanner;
    QLabel* lBanner;
    QLabel* lBanner_1;
    TBevel* bTop;
    QGroupBox* gData;
    QLineEdit* l_LOW;
    QLineEdit* l_HIGH;
    QLineEdit* l_Ohm;
    QLineEdit* l_Diam;
    QLineEdit* l_Tau;
    QLineEdit* l_Sigma;
    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QLabel* lbl4;
    QLabel* lbl5;
    QLabel* lbl7;
    TBevel* bBottom;
    QPushButton* bStart;
    QPushButton* bCancel;
    QPushButton* bAbout;

    void FormCreate();
    // The six texts as the boxes hold them, in the order the checks take them.
    TInputTexts InputTexts() const;

    bool ReadInputs();
    void bStartClick();
    void bCancelClick();
    void bAboutClick();
    // Sees every key before the focused control: Esc asks the window to close, whatever modifier
    // keys are held, and Enter in an edit box presses «Расчет». True when the key was taken.
    bool FormKeyDown(QKeyEvent* event);
    bool FormCloseQuery();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QLineEdit* AddEdit(const char* name, int left, int top, int width, const char* caption, const char* hint);
    QLabel* AddUnits(const char* name, int left, int top, const char* text);

    TfAbout* about_ = nullptr;
    TfResults* results_ = nullptr;
    bool snapping_ = false;
};
