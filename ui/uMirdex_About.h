#pragma once
// The About window: the program's title, version, the reference the calculation rests on, the
// maker's copyright notice and e-mail address; a click on the address starts a mail message.

#include "ui/ModalForm.h"

class QColor;
class QLabel;
class QPushButton;
class TBevel;

class TfAbout : public TModalForm {
    Q_OBJECT

public:
    explicit TfAbout(QWidget* parent = nullptr);

    QLabel* iAbout;
    QPushButton* bClose;
    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QLabel* mail;
    TBevel* bvl1;
    QLabel* lbl4;

    void FormCreate();
    void bCloseClick();
    void mailMouseEnter();
    void mailMouseLeave();
    void mailClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTextColour(const QColor& colour);

    bool releaseEndsDoubleClick_ = false;
};
