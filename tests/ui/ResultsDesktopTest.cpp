// The results window on the screens of ResultsScreens.json: a laptop's 1280 x 688 available area,
// in which the window's frame does not fit, a desktop's 1920 x 1080 beside it, and a screen lower
// than the window can give way to. Also what Ctrl+C puts on the clipboard, and how the copy lays
// out any texts.

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "tests/support/DesignFixtures.h"
#include "tests/ui/ResultsTestSupport.h"
#include "tests/ui/ShowModally.h"
#include "tests/ui/WindowTestSupport.h"
#include "text/ResultsText.h"
#include "ui/ResultsCopy.h"
#include "ui/ResultsFit.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The name must match exactly, and null comes back when no screen has it. The tests use the result
// unchecked: SetUp has asserted that all three screens exist, and a fatal failure there keeps the
// test body from running.
QScreen* Screen(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name))
            return screen;
    }
    return nullptr;
}

// The height the window system's frame adds above and below the window's own area. It is asked for
// inside ShowModally, as the frame has its real size only once the window is shown.
int FrameHeight(const QWidget& window)
{
    return window.frameGeometry().height() - window.geometry().height();
}

// The fixture holds one results window for the whole test, so a test can show it several times and
// see what carries over from one showing to the next. A test calls OpenFrom before its first
// ShowModally.
class ResultsDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 3) << "the screens of ResultsScreens.json";
        for (const char* name : {"1-laptop", "2-desktop", "3-low"})
            ASSERT_NE(Screen(name), nullptr) << name;
        ASSERT_EQ(Screen("1-laptop")->availableGeometry(), QRect(0, 0, 1280, 688));
        ASSERT_EQ(Screen("2-desktop")->availableGeometry(), QRect(1280, 0, 1920, 1080));
        // The design is shared state outside the fixture, so each test starts by setting it anew.
        // A test that wants the long table calls Calculate again before it shows the window.
        Calculate(DefaultInput);
        results_.SetPictureWindow(&pic_);
    }

    // The main window in the middle of the screen, where the results window opens at first.
    void OpenFrom(const char* screen)
    {
        QRect place(0, 0, 649, 313);
        place.moveCenter(Screen(screen)->availableGeometry().center());
        main_.emplace(place);
    }

    QAbstractItemModel& Table() { return *results_.lv1->model(); }

    std::optional<TMainWindowStandIn> main_;
    TfPic pic_;
    // Declared after pic_ so that it is destroyed first: it was handed the address of pic_ in
    // SetUp.
    TfResults results_;
};

// The window's buttons are under the pointer where the user sees them: a click at that point of
// the window presses them.
void ClickInWindow(QWidget& window, const QWidget& control)
{
    // The click goes to the native window at a point, not to the control, so Qt itself decides
    // what lies there. A control that is covered, or not where it is drawn, would not be pressed.
    // The window must be showing, as it may have no window handle before that.
    const QPoint centre = control.mapTo(&window, control.rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
}

TEST_F(ResultsDesktop, OnALaptopScreenTheTableGivesWayAndTheWholeFrameStandsInTheAvailableArea)
{
    Calculate(LongTableInput);
    OpenFrom("1-laptop");
    const QRect area = Screen("1-laptop")->availableGeometry();
    const TShown shown = ShowModally(results_, [&] {
        const QRect frame = results_.frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << "frame " << frame.y() << " to " << frame.bottom();
        // Top and height together show that the frame takes the whole available height, so the
        // table gives up no more than it has to.
        EXPECT_EQ(frame.top(), area.top());
        EXPECT_EQ(frame.height(), area.height());
        // The shortening is what the framed layout has too much of. With a frame of 30 pixels it
        // is 708 + 30 - 688 = 50: the window is then 658 high, the table 343 instead of 393, and
        // the buttons stand 50 higher.
        const int shorter = ResultsLayoutSize.height() + FrameHeight(results_) - area.height();
        ExpectLayoutShortenedBy(results_, shorter);

        for (const QPushButton* button : {results_.bPrint, results_.bSim, results_.bClose}) {
            // The button's place is relative to its parent, so it is turned into screen
            // coordinates before it is compared with the screen's area.
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(area.contains(onScreen)) << button->objectName().toStdString();
        }

        // The table scrolls to its last row as before, in the smaller view.
        QAbstractItemView& table = *results_.lv1;
        table.scrollToBottom();
        // The rectangle is in the viewport's coordinates, so it is compared with the viewport's
        // own rectangle, and a row cut off at the lower edge fails.
        const QRect last = table.visualRect(Table().index(Table().rowCount() - 1, 0));
        EXPECT_TRUE(table.viewport()->rect().contains(last)) << "last row at " << last.y();

        // «Печать...» is what the pointer finds at its centre; pressing it would open the system's
        // print dialog, which the print tests answer. «Закрыть» is pressed there for real.
        const QPoint printCentre = results_.bPrint->mapTo(&results_, results_.bPrint->rect().center());
        EXPECT_EQ(results_.childAt(printCentre), results_.bPrint);
        ClickInWindow(results_, *results_.bClose);
    });
    EXPECT_TRUE(shown.closedBySteps) << "«Закрыть» closes";
    EXPECT_TRUE(shown.others.empty());
}

TEST_F(ResultsDesktop, OnADesktopScreenTheWindowIsAsItsLayout)
{
    OpenFrom("2-desktop");
    ShowModally(results_, [&] {
        ExpectLayoutShortenedBy(results_, 0);
        ExpectCentredOver(results_, main_->Window());
        // A grab has the size of the whole window without its frame, so 681 x 708 here means that
        // nothing was shortened.
        EXPECT_EQ(results_.grab().size(), ResultsLayoutSize) << "what is printed";
    });
}

// The user may have moved the window to another screen since it was last shown.
TEST_F(ResultsDesktop, TheFitIsWorkedOutAtEveryShowingOnTheScreenTheWindowOpensOn)
{
    OpenFrom("1-laptop");
    // Kept outside the steps, because the third showing must come to the same shortening as the
    // first.
    int shorter = 0;
    ShowModally(results_, [&] {
        shorter = ResultsLayoutSize.height() + FrameHeight(results_) - Screen("1-laptop")->availableGeometry().height();
        ExpectLayoutShortenedBy(results_, shorter);
        // The desktop screen begins at x = 1280, so this is 200 pixels into it. The new height is
        // looked at in the next showing, not here.
        results_.move(1480, 50);
    });
    ShowModally(results_, [&] {
        EXPECT_EQ(results_.pos(), QPoint(1480, 50)) << "where the user left it";
        ExpectLayoutShortenedBy(results_, 0);
        // Lower on the laptop than its shortened frame could stand.
        results_.move(100, 300);
    });
    ShowModally(results_, [&] {
        // The shortened frame is as high as the laptop's available area, so it fits only with its
        // top at 0. The x of 100 stays, since 100 + 681 is well within 1280.
        EXPECT_EQ(results_.pos(), QPoint(100, 0));
        ExpectLayoutShortenedBy(results_, shorter);
    });
}

// A window the user left where no screen is fits the screen of the window it is opened from,
// here the low one, not the first screen of the desktop.
TEST_F(ResultsDesktop, OffEveryScreenTheFitTakesTheOpenersScreen)
{
    Calculate(LongTableInput);
    OpenFrom("3-low");
    // Makes the main window the active one, and so the window that the results window is opened
    // from.
    QApplication::setActiveWindow(&main_->Window());
    // The height is taken from the first showing, not written as a number, so the second showing
    // is compared with what this screen really gives.
    int onTheLowScreen = 0;
    ShowModally(results_, [&] {
        onTheLowScreen = results_.height();
        // Far from all the screens, so the window's own position names none of them when it is
        // next shown.
        results_.move(-5000, -5000);
    });
    // Below 708 - 200 = 508. The laptop takes off only 20 pixels and the frame's height, so a
    // window fitted to the laptop by mistake would not pass for one fitted to the low screen.
    ASSERT_LT(onTheLowScreen, ResultsLayoutSize.height() - 200) << "the low screen shortens it most";
    // Needed again, since the first showing made the results window the active one.
    QApplication::setActiveWindow(&main_->Window());
    ShowModally(results_, [&] { EXPECT_EQ(results_.height(), onTheLowScreen); });
}

TEST_F(ResultsDesktop, OnAScreenLowerThanFiveRowsTheTableKeepsThemInView)
{
    Calculate(LongTableInput);
    OpenFrom("3-low");
    const QRect area = Screen("3-low")->availableGeometry();
    ShowModally(results_, [&] {
        EXPECT_EQ(results_.frameGeometry().top(), area.top());
        // The frame is higher than the screen: the table stops giving way at the rows it must
        // keep, and the lower part of the window goes past the area.
        EXPECT_GT(results_.frameGeometry().height(), area.height());
        EXPECT_LT(results_.height(), ResultsLayoutSize.height() - 200);
        const QAbstractItemView& table = *results_.lv1;
        // The horizontal scroll bar takes its height from the rows' view. Without it the check
        // below would miss a fit that forgets to leave room for it.
        ASSERT_TRUE(table.horizontalScrollBar()->isVisible()) << "the long table's columns overflow";
        for (int row = 0; row < TResultsFit::RowsKeptInView; ++row) {
            const QRect shown = table.visualRect(Table().index(row, 0));
            EXPECT_TRUE(table.viewport()->rect().contains(shown)) << "row " << row + 1 << " at " << shown.y();
        }
        // Rows count from 0, so this index is the first row after the kept ones. It may show in
        // part, but not whole.
        const QRect next = table.visualRect(Table().index(TResultsFit::RowsKeptInView, 0));
        EXPECT_FALSE(table.viewport()->rect().contains(next))
            << "no more than the window must keep";
    });
}

const char* const StartUpDesignText =
    "Нижняя частота: 140 МГц\n"
    "Верхняя частота: 1300 МГц\n"
    "Значение Tau: 0.8\n"
    "Значение Sigma: 0.143\n"
    "Волновое сопротивление линии: 50 Ом\n"
    "Диаметр бума: 25 мм\n"
    "Расстояние между половинами бума: 34.269 мм\n"
    "Примерное усиление антенны: 8.3 dBi\n"
    "Количество элементов: 15\n"
    "Количество материала на элементы: 5.169 м\n"
    "Длина бума: 1.737 м\n"
    "\n"
    "Номер\tДлина\tПоловина длины\tРасстояние от предыдущего элемента\tРасстояние от конца бума\n"
    "1\t0.047\t0.024\t0.017\t1.737\n"
    "2\t0.059\t0.029\t0.021\t1.72\n"
    "3\t0.074\t0.037\t0.026\t1.699\n"
    "4\t0.092\t0.046\t0.033\t1.672\n"
    "5\t0.115\t0.058\t0.041\t1.639\n"
    "6\t0.144\t0.072\t0.052\t1.598\n"
    "7\t0.18\t0.09\t0.064\t1.547\n"
    "8\t0.225\t0.112\t0.081\t1.482\n"
    "9\t0.281\t0.14\t0.101\t1.402\n"
    "10\t0.351\t0.176\t0.126\t1.301\n"
    "11\t0.439\t0.219\t0.157\t1.175\n"
    "12\t0.549\t0.274\t0.197\t1.018\n"
    "13\t0.686\t0.343\t0.246\t0.821\n"
    "14\t0.857\t0.429\t0.307\t0.575\n"
    "15\t1.071\t0.536\t0\t0.268";

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

TEST_F(ResultsDesktop, CtrlCCopiesTheWholeResultFromAnyControl)
{
    OpenFrom("2-desktop");
    ShowModally(results_, [&] {
        // An ASSERT in these steps returns from the lambda alone, not from the test. TabTo starts
        // from the control with the focus, so this also fixes where the tabbing begins.
        ASSERT_EQ(QApplication::focusWidget(), results_.cView);
        // The table is left out, because it has a copy of its own for a cell to be told apart
        // from; the next test covers it.
        for (QWidget* control : std::initializer_list<QWidget*>{results_.cView, results_.bPrint, results_.bSim, results_.bClose}) {
            TabTo(control);
            // std::pair turns both names into const char*, so literals of different lengths still
            // give one type, as the braced list requires.
            for (const auto& [name, key] : {std::pair{"Ctrl+C", Qt::Key_C}, std::pair{"Ctrl+Insert", Qt::Key_Insert}}) {
                SCOPED_TRACE(control->objectName().toStdString() + " " + name);
                // Without this the text left by the previous key or control would pass for a new
                // copy.
                QGuiApplication::clipboard()->clear();
                PressKey(key, Qt::ControlModifier);
                EXPECT_EQ(Clipboard(), QString::fromUtf8(StartUpDesignText));
                EXPECT_EQ(QApplication::focusWidget(), control);
                EXPECT_TRUE(results_.isVisible());
            }
        }
    });
}

TEST_F(ResultsDesktop, CtrlCInTheTableCopiesEveryRowAndLeavesTheTableAsItWas)
{
    Calculate(LongTableInput);
    ASSERT_EQ(DesignResult.ElementCount, 200);
    OpenFrom("2-desktop");
    ShowModally(results_, [&] {
        QAbstractItemView& table = *results_.lv1;
        TabTo(&table);
        table.setCurrentIndex(Table().index(120, 0));
        // Set after the current cell, because making a cell current can scroll the table. Row 120
        // and a scroll value of 57 differ from a table just opened, so a copy that reset either
        // would show.
        table.verticalScrollBar()->setValue(57);
        const QModelIndex current = table.currentIndex();
        // The copy needs every row, and selecting them all would be one way to get them; comparing
        // the selection shows that the user's own is still there afterwards.
        const QModelIndexList selected = table.selectionModel()->selectedIndexes();

        QGuiApplication::clipboard()->clear();
        PressKey(Qt::Key_C, Qt::ControlModifier);

        EXPECT_EQ(QApplication::focusWidget(), &table);
        EXPECT_EQ(table.currentIndex(), current);
        EXPECT_EQ(table.selectionModel()->selectedIndexes(), selected);
        EXPECT_EQ(table.verticalScrollBar()->value(), 57);
        EXPECT_EQ(table.horizontalScrollBar()->value(), 0);

        const QStringList lines = Clipboard().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), SummaryLineCount + 1 + 1 + 200) << "not the current cell alone";
        EXPECT_EQ(lines[0], QStringLiteral("Нижняя частота: 3 МГц"));
        EXPECT_EQ(lines[4], QStringLiteral("Волновое сопротивление линии: 50 Ом"));
        EXPECT_EQ(lines[8], QStringLiteral("Количество элементов: 200"));
        EXPECT_EQ(lines[11], QString());
        EXPECT_EQ(lines[13].toStdString(), "1\t0.264\t0.132\t0.101\t722.886");
        // Half the wavelength at 3 MHz, and an eighth of it to the boom end.
        EXPECT_EQ(lines[212].toStdString(), "200\t50\t25\t0\t12.5");
        for (int row = 1; row <= 200; ++row) {
            const QStringList cells = lines[12 + row].split(QLatin1Char('\t'));
            ASSERT_EQ(cells.size(), ElementColumnCount) << "row " << row;
            EXPECT_EQ(cells[0], QString::number(row));
        }

        // Every line exactly, as the text rules write the design without the window.
        std::string expected;
        // Each summary line ends with a line break and addLine begins with one, so the two meet
        // after the last summary line and make the empty line. For the same reason nothing follows
        // the last row.
        for (const std::string& line : BuildSummaryTexts(DesignResult))
            expected += line + "\n";
        // A line of cells after a line break, the cells separated by tabs.
        const auto addLine = [&expected](const auto& cells) {
            expected += '\n';
            // Empty before the first cell and a tab from then on, so tabs stand between cells and
            // not at the ends of the line.
            const char* gap = "";
            for (const auto& cell : cells) {
                expected += gap;
                expected += cell;
                gap = "\t";
            }
        };
        addLine(ColumnCaptions);
        for (int row = 0; row < 200; ++row)
            addLine(BuildElementRow(DesignResult.Elements[static_cast<std::size_t>(row)]));
        EXPECT_EQ(Clipboard().toStdString(), expected);
    });
}

TEST_F(ResultsDesktop, AnEditedNumberIsCopiedAsShown)
{
    OpenFrom("2-desktop");
    ShowModally(results_, [&] {
        QLineEdit* editor = EditNumberOf(results_, 2);
        ASSERT_NE(editor, nullptr);
        // Typing replaces the selected text, so the old number is not left in front of the new
        // one.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("3a"));
        PressKey(Qt::Key_Return);
        // Return may leave the commit and the closing of the editor waiting in the event queue.
        // They must be over before the focus is back in the table and the copy can find the new
        // text.
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), results_.lv1);

        PressKey(Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = Clipboard().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 28);
        EXPECT_EQ(lines[15], QStringLiteral("3a\t0.074\t0.037\t0.026\t1.699"));
    });
}

TEST_F(ResultsDesktop, CtrlCInAnOpenEditorCopiesItsSelection)
{
    OpenFrom("2-desktop");
    ShowModally(results_, [&] {
        QLineEdit* editor = EditNumberOf(results_, 11);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->text(), QStringLiteral("12"));
        // One character from position 1: the "2" of "12". That tells the editor's own copy from a
        // copy of the cell, which would be "12", and from one of the whole result.
        editor->setSelection(1, 1);

        QGuiApplication::clipboard()->clear();
        PressKey(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(Clipboard(), QStringLiteral("2"));
        EXPECT_EQ(QApplication::focusWidget(), editor) << "the edit goes on";
        // Cleared again so that Ctrl+Insert has to put the text there itself.
        QGuiApplication::clipboard()->clear();
        PressKey(Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(Clipboard(), QStringLiteral("2"));
        EXPECT_EQ(QApplication::focusWidget(), editor);
    });
}

// The copy's layout, whatever the texts: the summary lines, an empty line, the captions, then one
// line per row, the cells separated by tabs, and no line break after the last line.
struct CopyCase {
    // Also the end of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    // When it is empty, the empty line after it goes too, and the text begins with the captions.
    QStringList summary;
    QStringList captions;
    std::vector<QStringList> rows;
    // The exact text expected, in UTF-8.
    const char* text;
};

// GoogleTest finds this by its name and the argument's type, and prints the case's name in place
// of the bytes of the struct.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

const CopyCase CopyCases[] = {
    {"NoRowsEndsWithTheCaptions", {"a: 1", "b: 2"}, {"A", "B"}, {}, "a: 1\nb: 2\n\nA\tB"},
    {"RowsFollowTheCaptionsOneLineEach",
     {"s"},
     {"A", "B", "C"},
     {{"1", "0.5", "0"}, {"2", "1.25", "7"}},
     "s\n\nA\tB\tC\n1\t0.5\t0\n2\t1.25\t7"},
    // An in-place edit can leave the number empty: each empty cell keeps its tab.
    {"EmptyCellKeepsItsTab", {"s"}, {"A", "B"}, {{"", "x"}, {"y", ""}}, "s\n\nA\tB\n\tx\ny\t"},
    // The simulation window's table: the captions come first.
    {"NoSummaryStartsWithTheCaptions", {}, {"A", "B"}, {{"1", ""}}, "A\tB\n1\t"},
    {"NoSummaryNorRowsIsTheCaptionsAlone", {}, {"A", "B"}, {}, "A\tB"},
    {"TextsAreTakenAsTheyAre",
     {"Нижняя частота: 140 МГц"},
     {"Номер", "Длина"},
     {{"1 2", " x "}},
     "Нижняя частота: 140 МГц\n\nНомер\tДлина\n1 2\t x "},
};

class ResultsCopyLayout : public testing::TestWithParam<CopyCase> {};

// Builds labels and a table model from the case and asks for the text directly, with no results
// window and nothing shown.
TEST_P(ResultsCopyLayout, Text)
{
    const CopyCase& c = GetParam();
    // Owns the labels while summary holds plain pointers to them. Each label has its own
    // allocation, so those pointers stay good when this vector grows.
    std::vector<std::unique_ptr<QLabel>> labels;
    std::vector<const QLabel*> summary;
    for (const QString& line : c.summary) {
        labels.push_back(std::make_unique<QLabel>(line));
        summary.push_back(labels.back().get());
    }
    // The column count comes from the captions, so a case without rows still has its columns, and
    // the text its caption line.
    QStandardItemModel table(static_cast<int>(c.rows.size()), static_cast<int>(c.captions.size()));
    table.setHorizontalHeaderLabels(c.captions);
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
        // The model takes ownership of each item it is given, so nothing here deletes them.
        for (qsizetype column = 0; column < c.rows[row].size(); ++column)
            table.setItem(static_cast<int>(row), static_cast<int>(column), new QStandardItem(c.rows[row][column]));
    }
    EXPECT_EQ(ResultsShownAsText(summary, table), QString::fromUtf8(c.text));
}

// Names each test after its case instead of its index, so a failure reads
// ResultsShownAsText/ResultsCopyLayout.Text/EmptyCellKeepsItsTab.
INSTANTIATE_TEST_SUITE_P(ResultsShownAsText, ResultsCopyLayout, testing::ValuesIn(CopyCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
