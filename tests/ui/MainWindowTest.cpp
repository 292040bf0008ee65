#include "platform/Utf8.h"
#include "tests/support/ModalBoxes.h"

#include "engine/DesignRecord.h"
#include "ui/Bevel.h"
#include "ui/uMirdex_Main.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string_view>

namespace {

// The caption label that stands above an edit box: the one whose buddy the box is.
const QLabel* CaptionOf(const QLineEdit* edit)
{
    for (const QLabel* label : edit->parentWidget()->findChildren<QLabel*>())
        if (label->buddy() == edit)
            return label;
    return nullptr;
}

// A main window on its own, with no windows to open: what it does before a calculation.
class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    TfMirdex window;
};

TEST_F(MainWindow, StartsWithTheTitleTheBannerAndTheStartUpValues)
{
    EXPECT_EQ(window.windowTitle(), FromUtf8("Расчет логопериодической антенны"));
    EXPECT_EQ(window.lBanner->text(), FromUtf8("Расчет логопериодической антенны"));
    EXPECT_TRUE(window.lBanner->font().bold());
    EXPECT_EQ(window.lBanner_1->text(), FromUtf8("Расчет основан на ARRL antenna book 15th edition, p.10-4,10-5, Varrek/Tunsel"));
    EXPECT_FALSE(window.lBanner_1->font().bold());
    ASSERT_FALSE(window.iBanner->pixmap().isNull());
    EXPECT_EQ(window.iBanner->pixmap().size(), QSize(48, 48));
    EXPECT_EQ(window.l_LOW->text(), "140.000");
    EXPECT_EQ(window.l_HIGH->text(), "1300.000");
    EXPECT_EQ(window.l_Ohm->text(), "50");
    EXPECT_EQ(window.l_Diam->text(), "25");
    EXPECT_EQ(window.l_Tau->text(), "0.8");
    EXPECT_TRUE(window.l_Sigma->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), window.l_LOW);
    // What the user types first replaces the start-up value.
    EXPECT_EQ(window.l_LOW->selectedText(), "140.000");
    QTest::keyClicks(window.l_LOW, "7");
    EXPECT_EQ(window.l_LOW->text(), "7");
}

// As painted: the banner white edge to edge, the window around it in the button face.
TEST_F(MainWindow, TheBannerIsWhiteOnTheButtonFace)
{
    const QImage image = window.grab().toImage();
    const QColor face = window.palette().color(QPalette::Button);
    ASSERT_NE(face.rgb(), QColor(Qt::white).rgb());
    for (const QPoint banner : {QPoint(2, 2), QPoint(500, 50), QPoint(646, 62)})
        EXPECT_EQ(image.pixelColor(banner).rgb(), QColor(Qt::white).rgb()) << banner.x() << "," << banner.y();
    for (const QPoint below : {QPoint(2, 68), QPoint(646, 300)})
        EXPECT_EQ(image.pixelColor(below).rgb(), face.rgb()) << below.x() << "," << below.y();
}

TEST_F(MainWindow, HasAFixedClientAreaAndTheLayoutOfItsControls)
{
    EXPECT_EQ(window.size(), QSize(649, 313));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);

    struct Placed {
        const char* name;
        QWidget* widget;
        QRect geometry;
    };
    const Placed placed[] = {
        {"pTop", window.pTop, {0, 0, 649, 65}},        {"gData", window.gData, {8, 72, 633, 185}},
        {"bStart", window.bStart, {440, 278, 99, 25}}, {"bCancel", window.bCancel, {544, 278, 99, 25}},
        {"bAbout", window.bAbout, {8, 278, 99, 25}},   {"l_LOW", window.l_LOW, {8, 32, 169, 21}},
        {"l_HIGH", window.l_HIGH, {8, 72, 169, 21}},   {"l_Ohm", window.l_Ohm, {8, 112, 169, 21}},
        {"l_Diam", window.l_Diam, {8, 152, 169, 21}},  {"l_Tau", window.l_Tau, {224, 152, 185, 21}},
        {"l_Sigma", window.l_Sigma, {432, 152, 185, 21}}, {"iBanner", window.iBanner, {592, 8, 48, 48}},
    };
    for (const Placed& p : placed)
        EXPECT_EQ(p.widget->geometry(), p.geometry) << p.name;

    for (QLineEdit* edit : {window.l_LOW, window.l_HIGH, window.l_Ohm, window.l_Diam, window.l_Tau, window.l_Sigma}) {
        const QLabel* caption = CaptionOf(edit);
        ASSERT_NE(caption, nullptr) << edit->objectName().toStdString();
        EXPECT_EQ(caption->geometry().bottom() + 1 + 3, edit->geometry().top()) << edit->objectName().toStdString();
        EXPECT_EQ(caption->x(), edit->x());
    }
}

TEST_F(MainWindow, CaptionsHintsAndTexts)
{
    struct Texted {
        QString actual;
        std::string_view expected;
    };
    const Texted texts[] = {
        {window.gData->title(), " Исходные данные: "},
        {window.bStart->text(), "&Расчет"},
        {window.bStart->toolTip(), "Произвести расчет"},
        {window.bCancel->text(), "&Отмена"},
        {window.bCancel->toolTip(), "Закрыть программу"},
        {window.bAbout->text(), "&Инфо"},
        {window.bAbout->toolTip(), "Информация о программе"},
        {CaptionOf(window.l_LOW)->text(), "Нижняя частота:"},
        {window.l_LOW->toolTip(), "Нижняя рабочая частота антенны"},
        {CaptionOf(window.l_HIGH)->text(), "Верхняя частота:"},
        {window.l_HIGH->toolTip(), "Верхняя рабочая частота антенны"},
        {CaptionOf(window.l_Ohm)->text(), "Импеданс линии питания:"},
        {window.l_Ohm->toolTip(), "Волновое сопротивление линии питания антенны"},
        {CaptionOf(window.l_Diam)->text(), "Диаметр бума:"},
        {window.l_Diam->toolTip(), "Диаметр половинки бума"},
        {CaptionOf(window.l_Tau)->text(), "Tau:"},
        {window.l_Tau->toolTip(), "Значение постоянной Tau"},
        {CaptionOf(window.l_Sigma)->text(), "Sigma:"},
        {window.l_Sigma->toolTip(), "Значение постоянной Sigma"},
        {window.lbl1->text(), "МГц"},
        {window.lbl2->text(), "МГц"},
        {window.lbl3->text(), "Ом"},
        {window.lbl4->text(), "мм"},
        {window.lbl5->text(),
         "Постоянные \"Tau\" и \"Sigma\" определяют физическое поведение антенны.\n"
         "Большие значения означают большие размеры антенны и большее усиление.\n"
         "Значение \"Tau\" может лежать в пределах 1>Tau>=0.8"},
        {window.lbl7->text(),
         "Значение \"Sigma\" необязательно указывать напрямую. Если оставить значение пустым, то оно будет "
         "вычеслено автоматически.\nВычесленное значение будет равно максимально возможному, при заданном "
         "значении \"Tau\". Значение \"Sigma\" может лежать в пределах 0.22>Sigma>=0.06"},
    };
    for (const Texted& t : texts)
        EXPECT_EQ(t.actual, FromUtf8(t.expected));
}

TEST_F(MainWindow, TabOrderRunsThroughTheBoxesThenTheButtons)
{
    const QWidget* order[] = {window.l_LOW,   window.l_HIGH, window.l_Ohm,   window.l_Diam, window.l_Tau,
                              window.l_Sigma, window.bStart, window.bCancel, window.bAbout, window.l_LOW};
    window.l_LOW->setFocus();
    for (std::size_t k = 1; k < std::size(order); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[k]) << "step " << k;
    }
}

// The default button's look goes with the focus: to a focused button, and back to «Расчет» from
// anywhere else, also after «Расчет» itself has had the focus and lost it.
TEST_F(MainWindow, TheDefaultButtonLookFollowsTheFocus)
{
    struct Step {
        QWidget* focus;
        QPushButton* marked;
    };
    const Step steps[] = {
        {window.l_LOW, window.bStart},   {window.bStart, window.bStart}, {window.bCancel, window.bCancel},
        {window.l_Sigma, window.bStart}, {window.bAbout, window.bAbout}, {window.bStart, window.bStart},
        {window.l_HIGH, window.bStart},
    };
    int k = 0;
    for (const Step& step : steps) {
        step.focus->setFocus(Qt::TabFocusReason);
        for (QPushButton* button : {window.bStart, window.bCancel, window.bAbout})
            EXPECT_EQ(button->isDefault(), button == step.marked) << "step " << k << ": " << button->objectName().toStdString();
        ++k;
    }

    // Another window in front, with a button of its own in the focus, leaves the look where it
    // was: on the focused button, or on «Расчет».
    for (QWidget* focus : {static_cast<QWidget*>(window.bCancel), static_cast<QWidget*>(window.l_Tau)}) {
        focus->setFocus(Qt::TabFocusReason);
        QPushButton other(QStringLiteral("OK"));
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        other.setFocus(Qt::ActiveWindowFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), &other);
        EXPECT_EQ(window.bCancel->isDefault(), focus == window.bCancel);
        EXPECT_EQ(window.bStart->isDefault(), focus != window.bCancel);
        other.close();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
}

// A text with line breaks, as copied from a table or a document, comes in with its first line
// only, at the cursor, as into any single-line box of the desktop, and undo takes it back: from
// the keyboard, from the box's menu, and dropped.
TEST_F(MainWindow, APastedTextKeepsOnlyItsFirstLineAndUndoTakesItBack)
{
    QLineEdit& box = *window.l_LOW;
    const auto pasteFromTheMenu = [&] {
        QContextMenuEvent menuAsked(QContextMenuEvent::Keyboard, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&box, &menuAsked);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The menu's fifth entry, after undo, redo, a separator, cut and copy.
        ASSERT_GE(menu->actions().size(), 6);
        QAction* paste = menu->actions()[5];
        ASSERT_TRUE(QString(paste->text()).remove(QLatin1Char('&')).startsWith(FromUtf8("Вставить")))
            << paste->text().toStdString();
        paste->trigger();
        menu->close();
    };
    struct Way {
        const char* name;
        std::function<void()> paste;
    };
    const Way ways[] = {
        {"Ctrl+V", [&] { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [&] { QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"menu", pasteFromTheMenu},
    };
    struct Paste {
        const char* before;
        int selectFrom, selectLength;  // the selection replaced, or the cursor when the length is 0
        const char* clipboard;
        const char* after;
        int cursor;
    };
    const Paste pastes[] = {
        {"", 0, 0, "140\n", "140", 3},
        {"", 0, 0, "140\r\n150\r\n", "140", 3},
        {"14", 2, 0, "0.5\r", "140.5", 5},
        {"1400", 2, 0, "5\n6", "14500", 3},
        {"140.000", 0, 7, "\n200", "", 0},
        {"140.000", 3, 4, "\t25\n", "140\t25", 6},
        {"140", 3, 0, "5", "1405", 4},
    };
    for (const Way& way : ways) {
        for (const Paste& paste : pastes) {
            box.setText(QString::fromUtf8(paste.before));
            if (paste.selectLength > 0)
                box.setSelection(paste.selectFrom, paste.selectLength);
            else
                box.setCursorPosition(paste.selectFrom);
            QApplication::clipboard()->setText(QString::fromUtf8(paste.clipboard));
            way.paste();
            EXPECT_EQ(box.text(), QString::fromUtf8(paste.after)) << way.name << ": " << paste.clipboard;
            EXPECT_EQ(box.cursorPosition(), paste.cursor) << way.name << ": " << paste.clipboard;
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(box.text(), QString::fromUtf8(paste.before)) << way.name << ": undo of " << paste.clipboard;
        }
    }

    // A dropped text, at the end of the box.
    box.setText(QStringLiteral("140"));
    QMimeData dropped;
    dropped.setText(QStringLiteral("5\r\n6"));
    const QPoint end(box.width() - 3, 10);
    QDragEnterEvent enter(end, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QDragMoveEvent move(end, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QDropEvent drop(end, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
    EXPECT_EQ(box.text(), QStringLiteral("1405"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("140"));

    // A text set whole keeps its first line too.
    box.setText(QStringLiteral("1\n2"));
    EXPECT_EQ(box.text(), QStringLiteral("1"));
    // So does one that arrives by none of the paste's ways, from an input method, in the middle of
    // the text: what stood after the cursor stays, and the cursor stands after the first line.
    box.setText(QStringLiteral("1400"));
    box.setCursorPosition(2);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("5\n6"));
    QApplication::sendEvent(&box, &composed);
    EXPECT_EQ(box.text(), QStringLiteral("14500"));
    EXPECT_EQ(box.cursorPosition(), 3);

    // The checks then quote the text whole, on its line.
    box.setText(QString());
    QApplication::clipboard()->setText(QStringLiteral("14o\r\n"));
    box.paste();
    const auto seen = AnswerModals([&] { window.bStart->click(); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("(14o)"))) << seen[0].text.toStdString();
}

// KeepToOneLine takes the box menu's paste entry over from Qt by undoing Qt's connection of that
// entry to the box's paste() slot, by name as Qt 6.4 makes it or as a member pointer. Qt keeps
// that wiring to itself: a Qt that wires the entry otherwise (a lambda, another slot) or offers
// it twice fails here, where the test above would show it only as an undo that no longer takes
// the menu's paste back.
TEST(LineEditMenu, QtWiresItsOnePasteEntryToThePasteSlot)
{
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    ASSERT_NE(menu, nullptr);
    int wired = 0;
    for (QAction* action : menu->actions()) {
        if (QObject::disconnect(action, SIGNAL(triggered()), &box, SLOT(paste()))
            || QObject::disconnect(action, &QAction::triggered, &box, &QLineEdit::paste))
            ++wired;
    }
    EXPECT_EQ(wired, 1);
}

struct CloseCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    ModalResponse answer;
    bool closes;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

const CloseCase CloseCases[] = {
    {"EscNo", Qt::NoModifier, ClickButton(QMessageBox::No), false},
    {"EscYes", Qt::NoModifier, ClickButton(QMessageBox::Yes), true},
    {"ShiftEscNo", Qt::ShiftModifier, ClickButton(QMessageBox::No), false},
    {"ShiftEscYes", Qt::ShiftModifier, ClickButton(QMessageBox::Yes), true},
    {"CtrlAltEscYes", Qt::ControlModifier | Qt::AltModifier, ClickButton(QMessageBox::Yes), true},
    {"EnterTakesTheDefaultYes", Qt::NoModifier, PressEnter(), true},
    {"EscOnTheQuestionIsNo", Qt::NoModifier, PressEscape(), false},
};

class Closing : public MainWindow, public testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, EscAsksTheQuestionAndOnlyYesCloses)
{
    const CloseCase& c = GetParam();
    window.l_Tau->setText(" 0.85 ");
    const auto seen = AnswerModals([&] { QTest::keyClick(window.l_Tau, Qt::Key_Escape, c.modifiers); }, {c.answer});
    ASSERT_EQ(seen.size(), 1u);
    const SeenModal& box = seen[0];
    EXPECT_EQ(box.caption, FromUtf8("Закрыть программу?"));
    EXPECT_EQ(box.text, FromUtf8("Закрыть программу расчета логопериодической антенны?"));
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_EQ(box.buttons, QStringList({FromUtf8("&Да"), FromUtf8("&Нет")}));
    EXPECT_EQ(box.defaultButton, FromUtf8("&Да"));
    EXPECT_EQ(window.isVisible(), !c.closes);
    EXPECT_EQ(window.l_Tau->text(), " 0.85 ");
}

INSTANTIATE_TEST_SUITE_P(Keys, Closing, testing::ValuesIn(CloseCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MainWindow, CancelButtonAndTheCloseRequestAskTheSameQuestion)
{
    const auto seen = AnswerModals(
        [&] {
            window.bCancel->click();
            window.close();
        },
        {ClickButton(QMessageBox::No), ClickButton(QMessageBox::No)});
    ASSERT_EQ(seen.size(), 2u);
    for (const SeenModal& box : seen)
        EXPECT_EQ(box.text, FromUtf8("Закрыть программу расчета логопериодической антенны?"));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindow, SnapsToTheScreenEdgesWithinTenPixels)
{
    const QRect area = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size();
    // Where the frame's top-left stands when the frame touches the right and the bottom edge.
    const QPoint farCorner(area.right() - frame.width() + 1, area.bottom() - frame.height() + 1);
    struct Case {
        const char* name;
        QPoint movedTo;  // the frame's top-left
        QPoint standsAt;
    };
    const Case cases[] = {
        {"near the left and top", area.topLeft() + QPoint(7, 9), area.topLeft()},
        {"near the right and bottom", farCorner - QPoint(10, 8), farCorner},
        {"a little past the right and bottom", farCorner + QPoint(6, 10), farCorner},
        {"beyond ten pixels of the left and top", area.topLeft() + QPoint(40, 11), area.topLeft() + QPoint(40, 11)},
        {"beyond ten pixels of the right and bottom", farCorner - QPoint(11, 30), farCorner - QPoint(11, 30)},
    };
    for (const Case& c : cases) {
        window.move(c.movedTo);
        EXPECT_EQ(window.frameGeometry().topLeft(), c.standsAt) << c.name;
    }
}

}  // namespace
