/*
 * Builds the main window at fixed pixel positions and takes a design from typed text to the
 * results window. A press of bStart has ReadInputs pass the six texts through CheckInputs, with
 * DesignInput as the shared record that CalculateDesign then works from. The outcome goes into
 * DesignResult, which the results window reads again at each showing, so the calculation has to
 * finish before that window opens. The cancel button and Esc both call close(), which leads to the
 * question in closeEvent. SetWindows has to be called before the results and about windows can
 * open.
 */
#include "ui/uMirdex_Main.h"

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "engine/MathErrors.h"
#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "platform/Icons.h"
#include "platform/MessageBoxes.h"
#include "platform/Utf8.h"
#include "resources/Strings.h"
#include "text/InputReading.h"
#include "ui/Bevel.h"
#include "ui/Controls.h"
#include "ui/GroupFrame.h"
#include "ui/KeyPreview.h"
#include "ui/uMirdex_About.h"
#include "ui/uMirdex_Results.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Each edit box carries its caption label 3 pixels above its top edge.
constexpr int CaptionGap = 3;
// AddEdit subtracts this and the gap from the box's top: a box at 32 gets its caption at 32 - 3 -
// 13 = 16, ending 3 pixels above the box.
constexpr int LabelHeight = 13;

}  // namespace

// The order matters: gData must exist before AddEdit and AddUnits, which make their widgets its
// children, and FormCreate runs only after the labels and boxes it fills have been made, since the
// widget pointers have no initial value.
TfMirdex::TfMirdex(QWidget* parent) : QWidget(parent)
{
    // The set has no maximize hint, in keeping with the fixed size below.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(649, 313);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    // "Default", the desktop's dialog face: the pixel positions below assume its metrics.
    const QFont font = DialogFont();
    setFont(font);

    pTop = new QWidget(this);
    pTop->setObjectName("pTop");
    pTop->setGeometry(0, 0, 649, 65);
    pTop->setAutoFillBackground(true);
    // The colour of the role it fills with, which it takes over from the window: the button face.
    QPalette white = pTop->palette();
    white.setColor(pTop->backgroundRole(), Qt::white);
    // palette() gave a copy to work on, so the new colour takes effect only once it is set back.
    pTop->setPalette(white);
    pTop->setFont(DialogFont(true));

    iBanner = new QLabel(pTop);
    iBanner->setObjectName("iBanner");
    iBanner->setGeometry(592, 8, 48, 48);
    lBanner = new QLabel(pTop);
    lBanner->setObjectName("lBanner");
    lBanner->move(8, 16);
    lBanner_1 = new QLabel(pTop);
    lBanner_1->setObjectName("lBanner_1");
    lBanner_1->move(16, 32);
    lBanner_1->setFont(font);

    // Starts at 65, exactly where the 65-pixel banner panel ends.
    bTop = new TBevel(this, QRect(0, 65, 649, 3));
    bTop->setObjectName("bTop");

    gData = new QGroupBox(QString::fromUtf8(" Исходные данные: "), this);
    gData->setObjectName("gData");
    gData->setGeometry(8, 72, 633, 185);
    UseCaptionFrame(gData);

    // Positions from here on are relative to gData, not to the window.
    l_LOW = AddEdit("l_LOW", 8, 32, 169, "Нижняя частота:", "Нижняя рабочая частота антенны");
    lbl1 = AddUnits("lbl1", 184, 40, "МГц");
    l_HIGH = AddEdit("l_HIGH", 8, 72, 169, "Верхняя частота:", "Верхняя рабочая частота антенны");
    lbl2 = AddUnits("lbl2", 184, 80, "МГц");
    l_Ohm = AddEdit("l_Ohm", 8, 112, 169, "Импеданс линии питания:", "Волновое сопротивление линии питания антенны");
    lbl3 = AddUnits("lbl3", 184, 120, "Ом");
    l_Diam = AddEdit("l_Diam", 8, 152, 169, "Диаметр бума:", "Диаметр половинки бума");
    lbl4 = AddUnits("lbl4", 184, 160, "мм");
    l_Tau = AddEdit("l_Tau", 224, 152, 185, "Tau:", "Значение постоянной Tau");
    l_Sigma = AddEdit("l_Sigma", 432, 152, 185, "Sigma:", "Значение постоянной Sigma");

    lbl5 = new QLabel(QString::fromUtf8("Постоянные \"Tau\" и \"Sigma\" определяют физическое поведение антенны.\n"
                                        "Большие значения означают большие размеры антенны и большее усиление.\n"
                                        "Значение \"Tau\" может лежать в пределах 1>Tau>=0.8"),
                      gData);
    lbl5->setObjectName("lbl5");
    lbl5->move(224, 16);
    lbl5->adjustSize();

    lbl7 = new QLabel(QString::fromUtf8("Значение \"Sigma\" необязательно указывать напрямую. Если оставить значение "
                                        "пустым, то оно будет вычеслено автоматически.\n"
                                        "Вычесленное значение будет равно максимально возможному, при заданном "
                                        "значении \"Tau\". Значение \"Sigma\" может лежать в пределах 0.22>Sigma>=0.06"),
                      gData);
    lbl7->setObjectName("lbl7");
    // A fixed box with word wrap, unlike lbl5, whose own line breaks set its size; a longer text
    // here would be cut off at 65 pixels.
    lbl7->setGeometry(224, 64, 395, 65);
    lbl7->setWordWrap(true);
    lbl7->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    bBottom = new TBevel(this, QRect(0, 264, 649, 3));
    bBottom->setObjectName("bBottom");

    bStart = AddButton(this, "bStart", QRect(440, 278, 99, 25), "&Расчет", "Произвести расчет");
    bCancel = AddButton(this, "bCancel", QRect(544, 278, 99, 25), "&Отмена", "Закрыть программу");
    bAbout = AddButton(this, "bAbout", QRect(8, 278, 99, 25), "&Инфо", "Информация о программе");
    KeepDefaultButton(bStart);

    // Each call places its second widget right after its first, so the chain has to be built in
    // this order, from the first box to the last button.
    setTabOrder(l_LOW, l_HIGH);
    setTabOrder(l_HIGH, l_Ohm);
    setTabOrder(l_Ohm, l_Diam);
    setTabOrder(l_Diam, l_Tau);
    setTabOrder(l_Tau, l_Sigma);
    setTabOrder(l_Sigma, bStart);
    setTabOrder(bStart, bCancel);
    setTabOrder(bCancel, bAbout);

    connect(bStart, &QPushButton::clicked, this, &TfMirdex::bStartClick);
    connect(bCancel, &QPushButton::clicked, this, &TfMirdex::bCancelClick);
    connect(bAbout, &QPushButton::clicked, this, &TfMirdex::bAboutClick);

    new TKeyPreview(this, [this](QKeyEvent& event) { return FormKeyDown(&event); });

    FormCreate();
    l_LOW->setFocus();
    // An edit box that the focus enters from the keyboard has its text selected, so that what is
    // typed replaces it; the program starts in the first box the same way.
    l_LOW->selectAll();
}

QLineEdit* TfMirdex::AddEdit(const char* name, int left, int top, int width, const char* caption, const char* hint)
{
    auto* edit = new QLineEdit(gData);
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, 21);
    edit->setToolTip(QString::fromUtf8(hint));
    // No limit of its own: Qt would cut a text at 32,767 characters without a word.
    edit->setMaxLength(std::numeric_limits<int>::max());
    KeepToOneLine(edit);
    auto* label = new QLabel(QString::fromUtf8(caption), gData);
    // Must come before the next line, which reads the width measured here and replaces only the
    // height.
    label->adjustSize();
    label->setGeometry(left, top - CaptionGap - LabelHeight, label->width(), LabelHeight);
    label->setBuddy(edit);
    return edit;
}

QLabel* TfMirdex::AddUnits(const char* name, int left, int top, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), gData);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void TfMirdex::SetWindows(TfAbout* about, TfResults* results)
{
    // Plain pointers, not owned here; either may be null, and the click handlers test for that
    // before opening a window.
    about_ = about;
    results_ = results;
}

void TfMirdex::CenterOnDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    // The frame, title bar included, is what gets centred, and move() places a window by its frame
    // corner too, so the two agree.
    QRect frame = frameGeometry();
    frame.moveCenter(desktop.center());
    move(frame.topLeft());
}

void TfMirdex::FormCreate()
{
    const QString title = FromUtf8(ProgramTitle);
    setWindowTitle(title);
    SetApplicationTitle(title);
    lBanner->setText(title);
    // The constructor only positioned this label while it was empty, so it has to be sized once
    // its text is in.
    lBanner->adjustSize();
    lBanner_1->setText(FromUtf8(CitationLine));
    lBanner_1->adjustSize();
    l_LOW->setText("140.000");
    l_HIGH->setText("1300.000");
    l_Ohm->setText("50");
    l_Diam->setText("25");
    l_Tau->setText("0.8");
    l_Sigma->setText(QString());
    iBanner->setPixmap(LoadMainIcon48());
}

TInputTexts TfMirdex::InputTexts() const
{
    // The values fill TInputTexts by position, so their order must follow its fields. toStdString
    // gives UTF-8.
    return {l_LOW->text().toStdString(), l_HIGH->text().toStdString(), l_Ohm->text().toStdString(),
            l_Diam->text().toStdString(), l_Tau->text().toStdString(), l_Sigma->text().toStdString()};
}

bool TfMirdex::ReadInputs()
{
    // The texts go to the checks exactly as the boxes hold them; nothing is written back.
    const TInputVerdict verdict = CheckInputs(InputTexts(), DesignInput);
    // The message and the acceptance are separate: a verdict may carry a warning and still let the
    // calculation go on.
    if (!verdict.Message.empty())
        ShowWarning(this, FromUtf8(verdict.Message));
    return verdict.Accepted;
}

void TfMirdex::bStartClick()
{
    try {
        if (!ReadInputs())
            return;
        // Too many elements gets its own warning with the count and ends the press without opening
        // the results; other standard exceptions reach the outer handler.
        try {
            CalculateDesign(DesignInput, DesignResult);
        } catch (const ETooManyElements& e) {
            ShowWarning(this, FromUtf8(TooManyElementsMessage(e.Count)));
            return;
        }
        // A design whose boom halves would intersect is still shown, once the user has been told.
        if (const std::string warning = BoomSpacingWarning(DesignResult); !warning.empty())
            ShowWarning(this, FromUtf8(warning));
        if (results_)
            results_->exec();
    } catch (const std::exception& e) {
        // Caught here because an exception must not pass from a slot into Qt's event loop.
        HandleException(e);
    }
}

void TfMirdex::bCancelClick()
{
    close();
}

void TfMirdex::bAboutClick()
{
    try {
        if (about_)
            about_->exec();
    } catch (const std::exception& e) {
        HandleException(e);
    }
}

bool TfMirdex::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter in an edit box presses «Расчет»; a focused button takes Enter itself.
        if (qobject_cast<QLineEdit*>(focusWidget())) {
            // Goes through the button's clicked signal, so Enter and the mouse run the same
            // bStartClick.
            bStart->click();
            return true;
        }
    }
    return false;
}

bool TfMirdex::FormCloseQuery()
{
    return AskYesNo(this, QString::fromUtf8("Закрыть программу?"),
                    QString::fromUtf8("Закрыть программу расчета логопериодической антенны?"));
}

void TfMirdex::closeEvent(QCloseEvent* event)
{
    // Starts as false, so a question that fails with an exception leaves the window open.
    bool allowed = false;
    try {
        allowed = FormCloseQuery();
    } catch (const std::exception& e) {
        HandleException(e);
    }
    if (allowed)
        event->accept();
    else
        event->ignore();
}

void TfMirdex::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    const QScreen* current = screen();
    // The move() below can bring a nested move event, which the flag turns away; moves made while
    // the window is hidden are not snapped.
    if (snapping_ || !current || !isVisible())
        return;
    // Snaps to the edges of the screen when moved within 10 pixels of one.
    constexpr int Snap = 10;
    const QRect area = current->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint to = frame.topLeft();
    // The left edge is tried first, and a distance of exactly 10 still snaps. QRect::right() is
    // left + width - 1, hence the + 1: with an area ending at 1919 and a frame 655 wide, x becomes
    // 1919 - 655 + 1 = 1265, and the frame's last pixel column is 1919.
    if (std::abs(frame.left() - area.left()) <= Snap)
        to.setX(area.left());
    else if (std::abs(frame.right() - area.right()) <= Snap)
        to.setX(area.right() - frame.width() + 1);
    // Worked out apart from the horizontal case, so a window near a corner snaps to both edges in
    // one move.
    if (std::abs(frame.top() - area.top()) <= Snap)
        to.setY(area.top());
    else if (std::abs(frame.bottom() - area.bottom()) <= Snap)
        to.setY(area.bottom() - frame.height() + 1);
    if (to != frame.topLeft()) {
        snapping_ = true;
        move(to);
        snapping_ = false;
    }
}
