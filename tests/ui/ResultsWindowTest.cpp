/*
 * Drives the results window the way a user would and compares what it shows with what the text
 * builders produce from the same design. Calculate puts a design into the shared DesignResult,
 * ShowModally opens the window and runs the given steps while it is open, and the returned TShown
 * tells which other modal windows appeared and whether the steps closed the window. DesignResult
 * therefore has to be set before a showing, because the window takes its lines and rows from it as
 * it opens. The fixture keeps one window for a whole test, so repeated showings reveal what is
 * rebuilt, such as the rows, and what is kept, such as position, focus and the decoded drawing.
 */
#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "platform/FormPrinting.h"
#include "tests/support/Poppler.h"
#include "tests/ui/ResultsTestSupport.h"
#include "tests/ui/ShowModally.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/Bevel.h"
#include "text/ResultsText.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"
#include "ui/uMirdex_Sim.h"

#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Turns a UTF-8 literal into a QString, so that the Russian captions can be written as they read
// on screen.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class ResultsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Gives each test the default design of 15 elements. Tests that need another one calculate
        // it or overwrite DesignResult before their next showing.
        Calculate(DefaultInput);
        results_.SetPictureWindow(&pic_);
    }

    // The texts follow the order of SummaryLabels, so index 0 is the first line of the summary and
    // comparisons by position are meaningful.
    QStringList Lines() const
    {
        QStringList lines;
        for (const QLabel* label : results_.SummaryLabels())
            lines << label->text();
        return lines;
    }

    // A cell of the table, and its text as the table shows it.
    QModelIndex Item(int row, int column) const { return results_.lv1->model()->index(row, column); }
    QString Text(int row, int column) const { return Item(row, column).data().toString(); }
    int RowCount() const { return results_.lv1->model()->rowCount(); }

    // Reads the table through its model, row by row, so cells scrolled out of view are included.
    // An empty table gives an empty list.
    QList<QStringList> Rows() const
    {
        QList<QStringList> rows;
        for (int row = 0; row < RowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < results_.lv1->model()->columnCount(); ++column)
                texts << Text(row, column);
            rows << texts;
        }
        return rows;
    }

    // What the window must show for the design in DesignResult.
    static QStringList ExpectedLines()
    {
        // Read from DesignResult at the moment of the call, so it must be called while the design
        // being shown is still the current one.
        QStringList lines;
        for (const std::string& line : BuildSummaryTexts(DesignResult))
            lines << QString::fromStdString(line);
        return lines;
    }

    static QList<QStringList> ExpectedRows()
    {
        QList<QStringList> rows;
        // Elements count from 1 while their storage counts from 0: with 15 elements, the last pass
        // reads Elements[14] and yields table row 14. Slots past ElementCount are left out.
        for (int element = 1; element <= DesignResult.ElementCount; ++element) {
            QStringList texts;
            for (const std::string& text : BuildElementRow(DesignResult.Elements[static_cast<std::size_t>(element - 1)]))
                texts << QString::fromStdString(text);
            rows << texts;
        }
        return rows;
    }

    // Shows the window and leaves it, as the user does after reading it.
    TShown ShowAndClose(std::vector<ModalResponse> others = {})
    {
        return ShowModally(results_, [] { PressKey(Qt::Key_Escape); }, std::move(others));
    }

    TMainWindowStandIn main_;
    TfPic pic_;
    TfResults results_;
};

TEST_F(ResultsWindow, ControlsStandWhereTheLayoutPutsThem)
{
    ExpectLayoutShortenedBy(results_, 0);
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(results_.minimumSize(), results_.maximumSize());
    // The window flags combine a type with separate hint bits. The mask leaves the type alone, so
    // that the hints do not disturb the comparison.
    EXPECT_EQ(results_.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(results_.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(results_.font().family(), QStringLiteral("Tahoma"));

    for (const TLayoutPlace& place : ResultsLayout) {
        SCOPED_TRACE(place.name);
        // The search by name goes through all descendants, so it finds a control even in the wrong
        // group box. That is why the parent is compared separately below.
        const auto* control = results_.findChild<const QWidget*>(QLatin1String(place.name));
        ASSERT_NE(control, nullptr);
        // A place without a parent name belongs directly to the window.
        const QWidget* parent =
            place.parent ? results_.findChild<const QWidget*>(QLatin1String(place.parent)) : &results_;
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(control->parentWidget(), parent);
        EXPECT_EQ(control->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(control->font().pixelSize(), 11);
        EXPECT_EQ(control->font().bold(), place.bold);
    }

    // The lines are 13 pixels high and start every 16, at 16, 32, 48 and so on, which leaves a gap
    // of 3 between neighbours.
    int top = 16;
    for (QLabel* label : results_.SummaryLabels()) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->parentWidget(), results_.grp1);
        EXPECT_EQ(label->pos(), QPoint(16, top));
        EXPECT_EQ(label->height(), 13);
        EXPECT_TRUE(label->font().bold());
        top += 16;
    }
    EXPECT_EQ(results_.lGain->text(), U("Усиление: ")) << "the layout's caption until the first showing";

    // From the first showing on, each line is as wide as its text.
    ShowAndClose();
    top = 16;
    for (QLabel* label : results_.SummaryLabels()) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Position and height must be the same as before the showing; only the width now follows
        // the text.
        EXPECT_EQ(label->geometry(), QRect(16, top, label->sizeHint().width(), 13));
        top += 16;
    }
}

// The small drawing fills its frame from the first showing on, decoded once.
TEST_F(ResultsWindow, ShowsTheSmallDrawingDecodedOnce)
{
    ShowAndClose();
    ASSERT_EQ(results_.iAntenna->pixmap().size(), QSize(295, 142));
    // The cache key identifies the contents of a pixmap. Decoding the file again would give a new
    // key even though the picture looks the same, so an equal key proves that the first pixmap was
    // kept.
    const qint64 decoded = results_.iAntenna->pixmap().cacheKey();
    ShowAndClose();
    EXPECT_EQ(results_.iAntenna->pixmap().cacheKey(), decoded) << "decoded once, not at every showing";
    EXPECT_EQ(AsShown(results_.iAntenna->pixmap()), DrawingAsShown(":/drawings/antenna_small.jpg"))
        << "the small drawing, not the full one";
}

// The five columns add up to the table's inner width: without a vertical scroll bar nothing is
// left over and nothing scrolls sideways.
TEST_F(ResultsWindow, TheColumnsFillTheInnerWidthOfTheTable)
{
    ShowModally(results_, [&] {
        QTableView& table = *results_.lv1;
        int columns = 0;
        for (int column = 0; column < table.model()->columnCount(); ++column)
            columns += table.columnWidth(column);
        // 55 + 55 + 115 + 250 + 170 = 645, the widths that CaptionsAndHints checks one by one.
        EXPECT_EQ(columns, 645);
        EXPECT_EQ(table.viewport()->width(), 645);
        EXPECT_EQ(table.horizontalScrollBar()->maximum(), 0);
    });
}

TEST_F(ResultsWindow, CaptionsAndHints)
{
    // Inside this test the struct hides the fixture's Text(row, column), so the header texts below
    // are read straight from the model.
    struct Text {
        QWidget* control;
        QString caption;
        QString hint;
    };
    const Text texts[] = {
        {results_.grp1, U(" Антенна: "), {}},
        {results_.grp2, U("Вид антенны:"), {}},
        {results_.grp3, U(" Параметры элементов (длина и расстояние в метрах): "), {}},
        {results_.cView, U("&Просмотр"), U("Просмотр полного конструктива антенны")},
        {results_.bPrint, U("&Печать..."), U("Печать формы с параметрами антенны")},
        {results_.bSim, U("&Моделирование..."), U("Проверить антенну моделированием NEC-2")},
        {results_.bClose, U("&Закрыть"), U("Вернуться в главное окно")},
        {results_.lv1, {}, {}},
    };
    // A group box is checked by its title and a button by its text. The table has neither, so its
    // empty caption is compared with nothing and only its hint counts. An empty hint means that
    // there must be no tooltip.
    for (const Text& text : texts) {
        SCOPED_TRACE(text.control->objectName().toStdString());
        if (auto* group = qobject_cast<QGroupBox*>(text.control)) {
            EXPECT_EQ(group->title(), text.caption);
        }
        if (auto* button = qobject_cast<QPushButton*>(text.control)) {
            EXPECT_EQ(button->text(), text.caption);
        }
        EXPECT_EQ(text.control->toolTip(), text.hint);
    }
    EXPECT_TRUE(results_.bClose->isDefault());
    // «Моделирование...» is as wide as its caption needs in the window's face, and no wider.
    if (DrawnInTahoma(*results_.bSim)) {
        EXPECT_GE(results_.bSim->width(), results_.bSim->sizeHint().width());
        // With a hint of 110 pixels, for example, widths from 110 to 130 pass.
        EXPECT_LE(results_.bSim->width(), results_.bSim->sizeHint().width() + 20);
    }

    const int widths[ElementColumnCount] = {55, 55, 115, 250, 170};
    ASSERT_EQ(results_.lv1->model()->columnCount(), ElementColumnCount);
    for (int column = 0; column < ElementColumnCount; ++column) {
        EXPECT_EQ(results_.lv1->model()->headerData(column, Qt::Horizontal).toString(), U(ColumnCaptions[column]));
        EXPECT_EQ(results_.lv1->columnWidth(column), widths[column]);
    }
    EXPECT_TRUE(results_.lv1->showGrid());
}

TEST_F(ResultsWindow, FormShowBuildsTheCaptionTheLinesAndTheRows)
{
    // A wrong title beforehand proves that the showing sets it, and that it is not merely left
    // from construction.
    results_.setWindowTitle(QStringLiteral("stale"));
    const TShown shown = ShowModally(results_, [&] {
        EXPECT_EQ(results_.windowTitle(), U("Результаты расчета"));
        const QStringList lines = Lines();
        // The first six lines are spelled out here. The comparison with ExpectedLines alone would
        // still pass if the builder itself produced a wrong text, since window and expectation
        // would then agree.
        EXPECT_EQ(lines.mid(0, 6), (QStringList{U("Нижняя частота: 140 МГц"), U("Верхняя частота: 1300 МГц"),
                                                U("Значение Tau: 0.8"), U("Значение Sigma: 0.143"),
                                                U("Волновое сопротивление линии: 50 Ом"), U("Диаметр бума: 25 мм")}));
        EXPECT_EQ(lines, ExpectedLines());
        EXPECT_EQ(Rows(), ExpectedRows());
        ASSERT_EQ(RowCount(), 15);
        EXPECT_EQ(Text(0, 0), QStringLiteral("1"));
        EXPECT_EQ(Text(14, 0), QStringLiteral("15"));
        EXPECT_EQ(Text(14, 3), QStringLiteral("0")) << "the longest has no spacing";
    });
    // An ordinary design opens no error box or other modal window.
    EXPECT_TRUE(shown.others.empty());
}

TEST_F(ResultsWindow, EachShowingRebuildsTheRowsOfTheLastDesign)
{
    // Starts from the default design so that the summary values stay valid, then fills every slot
    // up to MaxElements. The values differ from row to row, so a swapped or repeated row shows:
    // element 4 gets 4, 1.0, 0.5, 0.5 and 2.0.
    TDesignResult widest = DesignResult;
    widest.ElementCount = MaxElements;
    for (int element = 1; element <= MaxElements; ++element)
        widest.Elements[static_cast<std::size_t>(element - 1)] = {element, element * 0.25, element * 0.125, 0.5, element * 0.5};

    struct Step {
        const char* name;
        std::function<void()> design;
        int rows;
    };
    // The order matters because all steps use the same window. The row count stays at 15, falls to
    // 10, rises to the maximum and falls back to 15, so rows that were appended to the old ones or
    // left over from a longer design would be noticed.
    const Step steps[] = {
        {"15 elements", [] { Calculate(DefaultInput); }, 15},
        {"the same design again", [] { Calculate(DefaultInput); }, 15},
        {"10 elements up to 450 MHz", [] { Calculate({140, 450, 50, 25, 0.8, 0, true}); }, 10},
        {"the full table", [&] { DesignResult = widest; }, MaxElements},
        {"15 again", [] { Calculate(DefaultInput); }, 15},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.design();
        // The expected texts are built inside the showing, from the design that the step has just
        // put in place.
        ShowModally(results_, [&] {
            EXPECT_EQ(RowCount(), step.rows);
            EXPECT_EQ(Rows(), ExpectedRows());
            EXPECT_EQ(Lines(), ExpectedLines());
        });
    }
}

// Scrolled to the end and the far right, then shown again for the same rows and for other ones.
TEST_F(ResultsWindow, EachShowingStartsAtTheFirstRowAndColumn)
{
    // The first round shows the same long table again and the second a short one, so the scroll
    // position must be reset whether or not the number of rows changes.
    for (const TDesignInput next : {LongTableInput, DefaultInput}) {
        // Calculated again in each round, because the second round must also begin with a table
        // long enough to scroll.
        Calculate(LongTableInput);
        ShowModally(results_, [&] {
            QScrollBar* rows = results_.lv1->verticalScrollBar();
            QScrollBar* columns = results_.lv1->horizontalScrollBar();
            // If there were nothing to scroll, setValue would be clamped to 0 and the second
            // showing would pass without proving anything. A failing ASSERT in the steps leaves
            // only the lambda, and the test goes on after ShowModally.
            ASSERT_GT(rows->maximum(), 0);
            // The vertical scroll bar takes its width from the viewport, which then no longer
            // holds the 645 pixels of columns, so the table can scroll sideways too.
            ASSERT_GT(columns->maximum(), 0);
            rows->setValue(rows->maximum());
            columns->setValue(columns->maximum());
            PressKey(Qt::Key_Escape);
        });
        Calculate(next);
        ShowModally(results_, [&] {
            EXPECT_EQ(results_.lv1->verticalScrollBar()->value(), 0);
            EXPECT_EQ(results_.lv1->horizontalScrollBar()->value(), 0);
            // Asks which row is really drawn at the top edge of the viewport, besides the value
            // that the scroll bar reports.
            EXPECT_EQ(results_.lv1->rowAt(0), 0);
        });
    }
}

// A value too large to round: the box of the default error handler, then the window with the
// lines before the failing one, every later line empty and no rows, whatever stood there before.
TEST_F(ResultsWindow, ValueThatCannotBeRoundedLeavesItsLineAndTheLaterOnesEmpty)
{
    ShowAndClose();
    const QStringList defaultLines = Lines();
    ASSERT_EQ(RowCount(), 15);
    // The lambdas below capture this copy by value. DesignResult itself is overwritten again and
    // again and could not serve as the starting point.
    const TDesignResult good = DesignResult;

    // A design that fails, with the lines that must still be shown. The number of lines in
    // linesBefore also tells where the empty ones begin.
    struct Case {
        std::string name;
        std::function<void()> design;
        QStringList linesBefore;
    };
    // Three kinds of failure: at the seventh line, which leaves six; at the second, which leaves
    // one; and in an element row, which comes after the summary and so leaves all of its lines but
    // no rows.
    std::vector<Case> cases{
        {"400 ohm makes the boom spacing too large", [] { Calculate({140, 1300, 400, 25, 0.8, 0, true}); },
         {U("Нижняя частота: 140 МГц"), U("Верхняя частота: 1300 МГц"), U("Значение Tau: 0.8"),
          U("Значение Sigma: 0.143"), U("Волновое сопротивление линии: 400 Ом"), U("Диаметр бума: 25 мм")}},
        {"an upper frequency of 1E16 MHz", [] { Calculate({140, 1e16, 50, 25, 0.8, 0, true}); },
         {U("Нижняя частота: 140 МГц")}},
        {"an element row", [good] {
             DesignResult = good;
             DesignResult.Elements[3].HalfLength = 1e16;
         },
         defaultLines},
    };
    // Every line whose value is rounded, spoilt alone in the default design.
    double TDesignResult::*const values[SummaryLineCount] = {
        &TDesignResult::LowFreq,      &TDesignResult::HighFreq,        &TDesignResult::Tau,
        &TDesignResult::Sigma,        &TDesignResult::FeederImpedance, &TDesignResult::BoomDiameter,
        &TDesignResult::BoomSpacing,  &TDesignResult::Gain,            nullptr,
        &TDesignResult::TotalElementLength, &TDesignResult::BoomLength,
    };
    for (int line = 0; line < SummaryLineCount; ++line) {
        if (!values[line])
            continue;
        cases.push_back({"line " + std::to_string(line + 1), [good, value = values[line]] {
                             DesignResult = good;
                             // Far out on the negative side, where the cases above use large
                             // positive values, so both directions are covered.
                             DesignResult.*value = -9.3e15;
                         },
                         defaultLines.mid(0, line)});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default design is shown before each case so that all lines and 15 rows are in place.
        // Otherwise the empty lines and the missing rows could simply be left over from the case
        // before.
        Calculate(DefaultInput);
        ShowAndClose();
        ASSERT_EQ(RowCount(), 15);
        c.design();
        results_.setWindowTitle(QStringLiteral("stale"));

        const TShown shown = ShowModally(results_, [&] {
            EXPECT_EQ(results_.windowTitle(), U("Результаты расчета"));
            const QStringList lines = Lines();
            EXPECT_EQ(lines.mid(0, c.linesBefore.size()), c.linesBefore);
            // Goes on to the last label, so a later line with a perfectly good value must be empty
            // as well.
            for (qsizetype line = c.linesBefore.size(); line < lines.size(); ++line)
                EXPECT_EQ(lines[line], QString()) << "line " << line + 1;
            EXPECT_EQ(RowCount(), 0);
        });
        // One box for the whole showing, since the first failure ends the filling. The ASSERT also
        // protects the access to the first entry below.
        ASSERT_EQ(shown.others.size(), 1u);
        EXPECT_EQ(shown.others[0].className, QStringLiteral("QMessageBox"));
        EXPECT_EQ(shown.others[0].icon, QMessageBox::Critical);
        EXPECT_EQ(shown.others[0].text, QStringLiteral("Invalid floating point operation."));
    }
}

TEST_F(ResultsWindow, FocusGoesToViewFirstAndFollowsTheTabOrder)
{
    // Captions, frames and bevels must not take the focus, or they would appear as extra stops in
    // the tab order checked below.
    for (QWidget* child : results_.findChildren<QWidget*>()) {
        if (qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child) || dynamic_cast<TBevel*>(child)) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
    }
    ShowModally(results_, [&] {
        ASSERT_EQ(QApplication::focusWidget(), results_.cView);
        // Five presses of Tab go once round the ring and end on the button they started from. The
        // two steps back then show that the ring runs the same way in reverse, from cView to bSim
        // and on to bPrint.
        for (QWidget* next : std::initializer_list<QWidget*>{results_.lv1, results_.bClose, results_.bPrint, results_.bSim,
                                                             results_.cView}) {
            PressKey(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
        PressKey(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), results_.bSim);
        PressKey(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), results_.bPrint);
    });
}

TEST_F(ResultsWindow, FocusComesBackToTheControlThatHadItAtClosing)
{
    ShowModally(results_, [&] {
        TabTo(results_.bClose);
        PressKey(Qt::Key_Escape);
    });
    // No key is pressed in this showing, so the focus can only come from what the window
    // remembered when it closed.
    ShowModally(results_, [&] { EXPECT_EQ(QApplication::focusWidget(), results_.bClose); });
}

TEST_F(ResultsWindow, EscClosesItWhateverHasTheFocusAndWhateverModifiersAreHeld)
{
    for (QWidget* focus : std::initializer_list<QWidget*>{results_.cView, results_.lv1, results_.bClose, results_.bPrint,
                                                          results_.bSim}) {
        // Each pair of control and modifiers gets a showing of its own, because Esc ends it.
        for (const TModifiers& held : EscapeModifiers) {
            SCOPED_TRACE(focus->objectName().toStdString() + " " + held.name);
            const TShown shown = ShowModally(results_, [&] {
                TabTo(focus);
                PressKey(Qt::Key_Escape, held.modifiers);
            });
            // Tells a window closed by the key from one that was still open when the steps had
            // ended.
            EXPECT_TRUE(shown.closedBySteps);
            EXPECT_TRUE(shown.others.empty());
        }
    }
}

// A focused button takes Enter for itself. The table leaves the key to the default button, which
// is bClose, and so the window closes from there.
TEST_F(ResultsWindow, EnterPressesTheFocusedButtonAndCloseFromTheTable)
{
    struct Case {
        QWidget* focus;
        bool closes;
        QString opens;  // the class of the modal window it opens, if any
    };
    const Case cases[] = {
        {results_.cView, false, QStringLiteral("TfPic")},
        {results_.lv1, true, {}},
        {results_.bClose, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus->objectName().toStdString());
        const TShown shown = ShowModally(results_, [&] {
            TabTo(c.focus);
            PressKey(Qt::Key_Return);
        });
        EXPECT_EQ(shown.closedBySteps, c.closes);
        // Checked before the first entry is read, since the list is empty in the cases that only
        // close the window.
        ASSERT_EQ(shown.others.size(), c.opens.isEmpty() ? 0u : 1u);
        if (!c.opens.isEmpty()) {
            EXPECT_EQ(shown.others[0].className, c.opens);
        }
    }
}

// Enter on «Печать...» opens the print dialog, and the window stays.
TEST_F(ResultsWindow, EnterOnPrintOpensThePrintDialog)
{
    const TShown shown = ShowModally(results_, [&] {
        TabTo(results_.bPrint);
        PressKey(Qt::Key_Return);
    });
    EXPECT_FALSE(shown.closedBySteps);
    ASSERT_EQ(shown.others.size(), 1u);
    EXPECT_EQ(shown.others[0].className, QStringLiteral("QPrintDialog"));
}

// П underlined on both buttons, but it always means «Просмотр» and never opens the print dialog.
TEST_F(ResultsWindow, AcceleratorOfViewWinsOverPrint)
{
    EXPECT_TRUE(results_.bPrint->text().startsWith(U("&П"))) << "the letter is still underlined";
    const QChar pe(0x043F);  // п
    struct Case {
        const char* name;
        QWidget* focus;
        Qt::KeyboardModifiers modifiers;
        bool opensDrawing;
    };
    // Alt with the letter works from any of these controls. The letter alone works on a button,
    // but in the table it is ordinary typing, so no drawing may open there.
    const Case cases[] = {
        {"Alt+П on «Просмотр»", results_.cView, Qt::AltModifier, true},
        {"Alt+П in the table", results_.lv1, Qt::AltModifier, true},
        {"Alt+П on «Закрыть»", results_.bClose, Qt::AltModifier, true},
        {"Alt+П on «Печать...»", results_.bPrint, Qt::AltModifier, true},
        {"П alone on «Печать...»", results_.bPrint, Qt::NoModifier, true},
        {"П alone on «Закрыть»", results_.bClose, Qt::NoModifier, true},
        {"П alone in the table goes to the table", results_.lv1, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList linesWhileOpen;
        const TShown shown = ShowModally(results_, [&] {
            TabTo(c.focus);
            // Taken just before the key, to show that opening and closing the drawing leaves the
            // summary as it was.
            const QStringList before = Lines();
            // The drawing opens and has been closed again by the time the key has been handled.
            PressLetter(pe, c.modifiers);
            // Back from the drawing, the window is as it was once the platform has activated it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == c.focus; }, 1000))
                << "the focus is not back where it was";
            EXPECT_TRUE(results_.isVisible());
            EXPECT_EQ(Lines(), before);
        });
        EXPECT_FALSE(shown.closedBySteps);
        ASSERT_EQ(shown.others.size(), c.opensDrawing ? 1u : 0u);
        if (c.opensDrawing) {
            EXPECT_EQ(shown.others[0].className, QStringLiteral("TfPic"));
        }
    }
}

TEST_F(ResultsWindow, AcceleratorOfClose)
{
    const QChar ze(0x0437);  // з
    // Both entries are written as KeyboardModifiers because the list needs a single element type;
    // AltModifier alone is a plain enumerator.
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers()}) {
        SCOPED_TRACE(modifiers == Qt::NoModifier ? "alone on «Просмотр»" : "with Alt");
        const TShown shown = ShowModally(results_, [&] {
            // No control is chosen first: the focus is on cView, a button, where the letter works
            // without Alt too.
            PressLetter(ze, modifiers);
        });
        EXPECT_TRUE(shown.closedBySteps);
    }
}

// «Моделирование...» opens the simulation window for the design shown, from the button, its
// accelerator М with Alt or alone on a button, and Enter on it; the window is made at the first
// press, not with the results window, and kept.
TEST_F(ResultsWindow, SimulationOpensFromItsButtonAndItsAccelerator)
{
    EXPECT_EQ(results_.SimulationWindow(), nullptr) << "not made before it is wanted";
    const QChar em(0x043C);  // м
    struct Case {
        const char* name;
        QWidget* focus;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"a click", results_.bSim, [&] { QTest::mouseClick(results_.bSim, Qt::LeftButton); }},
        {"Alt+М in the table", results_.lv1, [&] { PressLetter(em, Qt::AltModifier); }},
        {"М alone on «Закрыть»", results_.bClose, [&] { PressLetter(em); }},
        {"Enter on it", results_.bSim, [&] { PressKey(Qt::Key_Return); }},
    };
    // Null until the first round has opened the simulation window. From then on it holds the
    // pointer that the later rounds must find again.
    const TfSim* made = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString caption;
        // Runs while the simulation window is open, which is the time to read its caption. It must
        // also close that window, or the steps waiting underneath would not continue.
        const ModalResponse look = [&](QWidget& window) {
            caption = window.windowTitle();
            PressEscape()(window);
        };
        const TShown shown = ShowModally(results_, [&] {
            TabTo(c.focus);
            c.press();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == c.focus; }, 1000))
                << "the focus is back where it was";
        }, {look});
        // Closing the simulation window must not take the results window with it.
        EXPECT_FALSE(shown.closedBySteps);
        ASSERT_EQ(shown.others.size(), 1u);
        EXPECT_EQ(shown.others[0].className, QStringLiteral("TfSim"));
        EXPECT_EQ(caption, U("Моделирование антенны"));
        ASSERT_NE(results_.SimulationWindow(), nullptr);
        if (made) {
            EXPECT_EQ(results_.SimulationWindow(), made) << "the window is kept";
        }
        made = results_.SimulationWindow();
        EXPECT_EQ(made->parentWidget(), &results_) << "modal over the results window";
    }
}

TEST_F(ResultsWindow, DrawingCentresOverTheMainWindowNotOverResults)
{
    const auto openDrawing = [&] { results_.cView->click(); };
    // The responses close the drawing themselves so that the click that opened it can return. The
    // first one also moves the drawing, which gives the second showing a position that differs
    // from the centred one.
    const ModalResponse firstShowing = [&](QWidget&) {
        ExpectCentredOver(pic_, main_.Window());
        pic_.move(40, 50);  // as the user drags it
        pic_.close();
    };
    const ModalResponse secondShowing = [&](QWidget&) {
        // Centring happens at the first showing only; afterwards the place where the drawing was
        // left counts.
        EXPECT_EQ(pic_.pos(), QPoint(40, 50));
        pic_.close();
    };
    ShowModally(results_, [&] {
        results_.move(0, 0);  // far from the main window's centre
        openDrawing();
    }, {firstShowing});
    ShowModally(results_, openDrawing, {secondShowing});
}

TEST_F(ResultsWindow, CentresOverTheMainWindowAtItsFirstShowingOnly)
{
    ShowModally(results_, [&] {
        ExpectCentredOver(results_, main_.Window());
        // Moved away from the centre, so that centring again at the second showing would change
        // the position and be noticed.
        results_.move(20, 30);
    });
    ShowModally(results_, [&] { EXPECT_EQ(results_.pos(), QPoint(20, 30)); });
}

TEST(ResultsWindowPlace, EdgesThatWouldBeNegativeBecomeZero)
{
    // The results window is taller and wider than the main window in the top-left corner.
    TMainWindowStandIn main(QRect(0, 0, 649, 313));
    TfResults results;
    // Centring a wider window over this one gives a negative left edge: a width of 669, for
    // instance, gives (649 - 669) / 2 = -10. Such an edge must become 0 so that the window stays
    // on the screen.
    ShowModally(results, [&] { EXPECT_EQ(results.pos(), QPoint(0, 0)); });
}

TEST_F(ResultsWindow, OnlyTheNumberCanBeEditedInPlaceAndTheEditIsGoneAtTheNextShowing)
{
    ShowModally(results_, [&] {
        TabTo(results_.lv1);
        for (int column = 1; column < 5; ++column) {
            // Asks for an edit directly, so the refusal is shown to hold for the column itself and
            // not just for certain keys or clicks.
            results_.lv1->edit(Item(2, column));
            EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "column " << column + 1;
        }
        QLineEdit* editor = EditNumberOf(results_, 2);
        ASSERT_NE(editor, nullptr);
        // With the old number selected, X replaces it. The pasted Y then follows at the cursor,
        // which gives XY.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("X"));
        // A pasted text brings its first line only, as into every single-line box.
        QApplication::clipboard()->setText(QStringLiteral("Y\r\nZ"));
        editor->paste();
        PressKey(Qt::Key_Return);
        QApplication::processEvents();  // the edit is committed after the key
        EXPECT_TRUE(results_.isVisible()) << "Enter in the editor ends the edit only";
        EXPECT_EQ(Text(2, 0), QStringLiteral("XY"));
        for (int column = 1; column < 5; ++column)
            EXPECT_EQ(Text(2, column), ExpectedRows()[2][column]) << "column " << column + 1;
    });
    // Row 2 holds element 3. The edit changed only the table, and the next showing fills the rows
    // from DesignResult again.
    ShowModally(results_, [&] { EXPECT_EQ(Text(2, 0), QStringLiteral("3")); });
}

TEST_F(ResultsWindow, HeaderClicksDoNothingAndOneRowIsSelectedAtATime)
{
    ShowModally(results_, [&] {
        QTableView& table = *results_.lv1;
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(Item(1, 2)).center());
        // With multiple selection, Ctrl and a click would add row 4 to row 1. Here the selection
        // has to move, leaving row 4 alone.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier, table.visualRect(Item(4, 2)).center());
        ASSERT_EQ(table.selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(table.selectionModel()->selectedRows().front().row(), 4);

        const QList<QStringList> rows = Rows();
        QHeaderView& header = *table.horizontalHeader();
        for (int column = 0; column < 5; ++column) {
            // The middle of the section in viewport coordinates. Column 2 starts at 55 + 55 = 110
            // and is 115 wide, so the click lands at 110 + 57 = 167, well away from the edges that
            // resize a column.
            const QPoint middle(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, middle);
        }
        EXPECT_EQ(Rows(), rows) << "not sorted";
        // The header clicks must leave the selection alone as well as the order of the rows.
        ASSERT_EQ(table.selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(table.selectionModel()->selectedRows().front().row(), 4);
    });
}

TEST_F(ResultsWindow, HomeAndEndGoToTheFirstAndTheLastElement)
{
    Calculate(LongTableInput);
    ShowModally(results_, [&] {
        QTableView& table = *results_.lv1;
        TabTo(&table);
        // Checks that the row is selected, current and visible, with the table not scrolled
        // sideways. Partly visible is enough, hence intersects and not contains.
        const auto at = [&](int row) {
            ASSERT_EQ(table.selectionModel()->selectedRows().size(), 1);
            EXPECT_EQ(table.selectionModel()->selectedRows().front().row(), row);
            EXPECT_EQ(table.currentIndex().column(), 0);
            EXPECT_EQ(table.horizontalScrollBar()->value(), 0);
            EXPECT_TRUE(table.viewport()->rect().intersects(table.visualRect(Item(row, 0))));
        };
        // A stock QTableView moves within the row on plain Home and End and changes the row only
        // with Ctrl. This table must go to the first and last row in all three cases, like a list.
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier),
                                                       Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            SCOPED_TRACE(static_cast<int>(modifiers));
            // End comes first, so that Home has a way to go; from row 0 it would prove nothing.
            PressKey(Qt::Key_End, modifiers);
            at(MaxElements - 1);
            PressKey(Qt::Key_Home, modifiers);
            at(0);
        }
    });
}

// A click in another column makes the row current in its first column, where F2 edits it.
TEST_F(ResultsWindow, TheCurrentItemIsARowShownAndEditedInItsFirstColumn)
{
    ShowModally(results_, [&] {
        QTableView& table = *results_.lv1;
        // Clicks column 3 on purpose: the column of the current index must still come out as 0.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(Item(6, 3)).center());
        EXPECT_EQ(table.currentIndex().row(), 6);
        EXPECT_EQ(table.currentIndex().column(), 0);
        PressKey(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no edit in place";
        EXPECT_EQ(editor->text(), Text(6, 0));
        // Both positions are in viewport coordinates, so equal left edges mean that the editor
        // lies over the first column and not over the cell clicked.
        EXPECT_EQ(editor->geometry().left(), table.visualRect(Item(6, 0)).left());
    });
}

// As painted, like a list view: the selected row's first column, its item, and no other column.
TEST_F(ResultsWindow, SelectedItemStandsOutOnlyWhileTheTableHasTheFocus)
{
    // Looks for the active highlight colour in the painted cell. The selection model would not do,
    // since it counts the whole row as selected whatever is drawn.
    const auto highlighted = [&](int row, int column) {
        QTableView& table = *results_.lv1;
        return PaintsIn(*table.viewport(), results_.palette().color(QPalette::Active, QPalette::Highlight),
                        table.visualRect(Item(row, column)));
    };
    const auto onlyTheItem = [&](int row) {
        EXPECT_TRUE(highlighted(row, 0));
        for (int column = 1; column < 5; ++column)
            EXPECT_FALSE(highlighted(row, column)) << column;
    };
    ShowModally(results_, [&] {
        TabTo(results_.lv1);
        results_.lv1->selectRow(3);
        onlyTheItem(3);
        // Tab takes the focus away but leaves the row selected: after Backtab the highlight is
        // back on row 3 without selecting it again.
        PressKey(Qt::Key_Tab);
        EXPECT_FALSE(highlighted(3, 0));
        PressKey(Qt::Key_Backtab);
        onlyTheItem(3);
        // A click in another column selects the row all the same.
        QTableView& table = *results_.lv1;
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(Item(6, 3)).center());
        onlyTheItem(6);
        EXPECT_FALSE(highlighted(3, 0));
    });
}

TEST_F(ResultsWindow, CancelledPrintDialogPrintsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("results.pdf"));
    // Set before the dialog opens, so that a printout made in spite of the cancelling would leave
    // a file at a known path.
    results_.Printer().setOutputFormat(QPrinter::PdfFormat);
    results_.Printer().setOutputFileName(pdf);

    const TShown shown = ShowModally(results_, [&] {
        QTest::mouseClick(results_.bPrint, Qt::LeftButton);
        EXPECT_TRUE(results_.isVisible());
    });
    // An error box would be a second entry here.
    ASSERT_EQ(shown.others.size(), 1u) << "the print dialog and no error box";
    EXPECT_EQ(shown.others[0].className, QStringLiteral("QPrintDialog"));
    EXPECT_FALSE(QFile::exists(pdf));
}


TEST_F(ResultsWindow, PrintoutIsOnePageWithThePictureOfTheWindow)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("results.pdf"));
    // A printer of its own, passed directly to PrintClientArea, so that no dialog is involved.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    // Printed while the window is open, so the picture shows it with its lines and rows filled in.
    ShowModally(results_, [&] { PrintClientArea(&results_, printer); });

    // The line break in the pattern ends the number, so 10 or 12 pages do not pass as 1.
    EXPECT_TRUE(Poppler(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    // The header of the list is two lines; then one line per picture, its width and height third and fourth.
    const QStringList images = Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n', Qt::SkipEmptyParts);
    // Two header lines and a single picture make 3. A window printed in several pieces would give
    // more lines.
    ASSERT_EQ(images.size(), 3) << images.join('\n').toStdString();
    const QStringList fields = images[2].split(' ', Qt::SkipEmptyParts);
    // The picture must have the pixel size of the layout even on a high resolution printer, so it
    // is scaled on the page and not redrawn larger. A missing field reads as an empty string and
    // fails the comparison without a crash.
    EXPECT_EQ(fields.value(3), QString::number(ResultsLayoutSize.width()));
    EXPECT_EQ(fields.value(4), QString::number(ResultsLayoutSize.height()));
}

}  // namespace
