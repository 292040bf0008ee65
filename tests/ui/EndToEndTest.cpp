/*
 * Runs the program as a user does: six texts go into the main window, a key or button starts the
 * action, and the message boxes and windows that follow are compared with what is expected.
 * AnswerModals performs the action, gives the modal windows in turn to the listed responses and
 * returns what it saw. Expected results are either written out here or made by calling the
 * calculation and the text builders directly. The tests of a suite share their windows, so each
 * types all six texts first.
 */
#include "platform/Utf8.h"
#include "tests/support/DesignFixtures.h"
#include "tests/support/ModalBoxes.h"

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "text/ResultsText.h"
#include "ui/Startup.h"
#include "ui/uMirdex_About.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using SixTexts = std::array<std::string_view, 6>;

// The order is that of Edits(): lower and upper frequency, impedance, boom diameter, Tau, Sigma.
// The empty Sigma asks for the automatic one.
constexpr SixTexts StartUp = {"140.000", "1300.000", "50", "25", "0.8", ""};

// What the results window showed while it stood on screen.
struct ShownResults {
    std::array<QString, SummaryLineCount> lines;
    // Stays at -1 until a results window has been read, which tells a missing reading from a table
    // with no rows.
    int rows = -1;
    std::vector<std::array<QString, 5>> cells;
};

// The program's four windows, created once for the whole run as at start-up.
class Program : public testing::Test {
protected:
    // Google Test calls this once for each suite, so Calculation and Mnemonics, which inherit it,
    // get windows of their own.
    static void SetUpTestSuite() { windows = CreateProgramWindows(); }
    static void TearDownTestSuite() { delete windows.Main; }

    // A test that starts without the focus would send its keys nowhere, so it is stopped here.
    void SetUp() override { ASSERT_TRUE(Activate()); }

    // Keys go to the window that has the focus, which comes back a moment after a modal window
    // has closed; offscreen, no window manager gives it back after a message box.
    static bool Activate()
    {
        Main().show();
        Main().activateWindow();
        // Being active is not enough: the second wait holds on until the main window's handle is
        // the focus window. Either wait gives up after its time limit and returns false.
        return QTest::qWaitForWindowActive(&Main())
               && QTest::qWaitFor([] { return QGuiApplication::focusWindow() == Main().windowHandle(); });
    }

    static TfMirdex& Main() { return *windows.Main; }
    // The order must match SixTexts, since Type and ExpectTexts pair texts and boxes by index.
    static std::array<QLineEdit*, 6> Edits()
    {
        TfMirdex& m = Main();
        return {m.l_LOW, m.l_HIGH, m.l_Ohm, m.l_Diam, m.l_Tau, m.l_Sigma};
    }
    static void Type(const SixTexts& texts)
    {
        // Replaces whatever an earlier test left in the boxes, the empty texts included.
        for (std::size_t k = 0; k < texts.size(); ++k)
            Edits()[k]->setText(FromUtf8(texts[k]));
    }
    static void ExpectTexts(const SixTexts& texts)
    {
        for (std::size_t k = 0; k < texts.size(); ++k)
            EXPECT_EQ(Edits()[k]->text(), FromUtf8(texts[k])) << "edit box " << k;
    }

    // Looks at the results window, then closes it with Esc as a user would.
    static ModalResponse ReadResults(ShownResults& shown)
    {
        return InspectThen(
            [&shown](QWidget& window) {
                auto* results = qobject_cast<TfResults*>(&window);
                ASSERT_NE(results, nullptr);
                const auto labels = results->SummaryLabels();
                for (std::size_t k = 0; k < labels.size(); ++k)
                    shown.lines[k] = labels[k]->text();
                // Reads the table's model and not the view, so rows scrolled out of sight are
                // included.
                const QAbstractItemModel& table = *results->lv1->model();
                shown.rows = table.rowCount();
                for (int row = 0; row < shown.rows; ++row) {
                    // Rows are appended, so each reading needs a fresh ShownResults.
                    std::array<QString, 5>& cells = shown.cells.emplace_back();
                    for (int column = 0; column < 5; ++column)
                        cells[static_cast<std::size_t>(column)] = table.index(row, column).data().toString();
                }
            },
            PressEscape());
    }

    static TProgramWindows windows;
};

TProgramWindows Program::windows{};

struct Box {
    std::string_view className;
    std::string_view caption;
    std::string_view text;  // as the box shows it, lines broken by "\n"
};

struct Scenario {
    std::string_view name;
    SixTexts texts;
    std::vector<Box> boxesBeforeResults;  // every box before the results window, or all of them
    // Whether the results window opens at all; when it does not, rows and firstLine are not
    // compared.
    bool results;
    int rows;
    std::string_view firstLine;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

constexpr std::string_view BoomOverlap =
    "Расстояние между половинами бума меньше или равно диаметру бума: половины бума пересекаются.\n"
    "Увеличьте Sigma или импеданс линии питания.";

// Each scenario lists the boxes in the order they appear. Input and range warnings come under the
// caption of a calculation error, while a floating point error comes under the program's title. A
// warning may end the calculation, as 238 elements against the limit of 200 do, or let it go on,
// as 1.5 MHz does. With 400 ohm the calculation succeeds but a value cannot be written as text, so
// a box and a results window with no rows both appear.
const Scenario Scenarios[] = {
    {"StartUpValues", StartUp, {}, true, 15, "Нижняя частота: 140 МГц"},
    {"CommaInTheLowerFrequency",
     {"140,5", "1300.000", "50", "25", "0.8", ""},
     {{"QMessageBox", "Ошибка расчета",
       "Некорректный ввод значения нижней частоты (140,5)\nПроверьте правильность ввода (разделитель точка)."}},
     false, 0, ""},
    {"BelowTwoMegahertzWarnsThenCalculates",
     {"1.5", "1300.000", "50", "25", "0.8", ""},
     {{"QMessageBox", "Ошибка расчета", "Значение частот выходит из заданного предела (2 МГц - 3 ГГц)"}},
     true, 35, "Нижняя частота: 1.5 МГц"},
    {"FifteenHundredOhmOverflows",
     {"140.000", "1300.000", "1500", "25", "0.8", ""},
     {{"QMessageBox", "Расчет логопериодической антенны", "Floating point overflow."}},
     false, 0, ""},
    {"TauNearOneNeedsTooManyElements",
     {"140.000", "1300.000", "50", "25", "0.99", ""},
     {{"QMessageBox", "Ошибка расчета",
       "Количество элементов (238) превышает допустимое (200)\nУменьшите значение Tau или сузьте диапазон частот."}},
     false, 0, ""},
    {"FourHundredOhmCannotBeShown",
     {"140.000", "1300.000", "400", "25", "0.8", ""},
     {{"QMessageBox", "Расчет логопериодической антенны", "Invalid floating point operation."}},
     true, 0, "Нижняя частота: 140 МГц"},
    {"TenElements", {"140", "400", "50", "25", "0.8", ""}, {}, true, 10, "Нижняя частота: 140 МГц"},
    {"BoomHalvesThatWouldIntersectWarnThenShowTheDesign",
     {"140.000", "1300.000", "50", "25", "0.8", "0.06"},
     {{"QMessageBox", "Ошибка расчета", BoomOverlap}},
     true, 14, "Нижняя частота: 140 МГц"},
    {"AutomaticSigmaWithALowImpedanceWarnsToo",
     {"14", "30", "35", "40", "0.9", ""},
     {{"QMessageBox", "Ошибка расчета", BoomOverlap}},
     true, 14, "Нижняя частота: 14 МГц"},
    {"RangeWarningThenTheBoomWarning",
     {"1.5", "1300.000", "50", "25", "0.8", "0.06"},
     {{"QMessageBox", "Ошибка расчета", "Значение частот выходит из заданного предела (2 МГц - 3 ГГц)"},
      {"QMessageBox", "Ошибка расчета", BoomOverlap}},
     true, 34, "Нижняя частота: 1.5 МГц"},
    {"TooManyElementsShowsOnlyItsOwnWarning",
     {"140.000", "1300.000", "50", "25", "0.99", "0.06"},
     {{"QMessageBox", "Ошибка расчета",
       "Количество элементов (235) превышает допустимое (200)\nУменьшите значение Tau или сузьте диапазон частот."}},
     false, 0, ""},
};

// Program already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Calculation : public Program, public testing::WithParamInterface<Scenario> {};

TEST_P(Calculation, FromTheSixTextsToWhatTheUserSees)
{
    const Scenario& s = GetParam();
    Type(s.texts);
    ShownResults shown;
    // One Enter for each expected box, to dismiss it; the reading of the results window has to
    // come last, since responses are used up in order.
    std::vector<ModalResponse> responses(s.boxesBeforeResults.size(), PressEnter());
    if (s.results)
        responses.push_back(ReadResults(shown));

    // Enter in an edit box starts the calculation, so no button is involved in this suite.
    const auto seen = AnswerModals([&] { QTest::keyClick(Main().l_Tau, Qt::Key_Return); }, responses);

    // Checked first because the loop below indexes seen by the expected boxes. A box too many or
    // too few also ends the test here.
    ASSERT_EQ(seen.size(), responses.size());
    for (std::size_t k = 0; k < s.boxesBeforeResults.size(); ++k) {
        EXPECT_EQ(seen[k].className, FromUtf8(s.boxesBeforeResults[k].className));
        EXPECT_EQ(seen[k].caption, FromUtf8(s.boxesBeforeResults[k].caption));
        EXPECT_EQ(seen[k].text, FromUtf8(s.boxesBeforeResults[k].text));
        // Only the program's own warnings have their icon and buttons fixed here; the floating
        // point errors are compared by class, caption and text.
        if (s.boxesBeforeResults[k].caption == "Ошибка расчета") {
            EXPECT_EQ(seen[k].icon, QMessageBox::Warning);
            EXPECT_EQ(seen[k].buttons, QStringList{QStringLiteral("OK")});
        }
    }
    if (s.results) {
        EXPECT_EQ(seen.back().className, "TfResults");
        EXPECT_EQ(seen.back().caption, FromUtf8("Результаты расчета"));
        EXPECT_EQ(shown.rows, s.rows);
        EXPECT_EQ(shown.lines[0], FromUtf8(s.firstLine));
    }
    // The calculation must not rewrite the boxes: 140.000 stays as typed, though the results show
    // it as 140.
    ExpectTexts(s.texts);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Calculation, testing::ValuesIn(Scenarios),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Program, StartUpDesignShowsEveryLineAndCellAsTheTextRulesWriteThem)
{
    Type(StartUp);
    ShownResults shown;
    AnswerModals([] { Main().bStart->click(); }, {ReadResults(shown)});

    // The window gets its design from the typed texts, the expected one comes straight from
    // DefaultInput. Equal texts therefore also show that the six boxes are read into those same
    // values.
    TDesignInput input = DefaultInput;
    TDesignResult expected{};
    CalculateDesign(input, expected);
    const auto lines = BuildSummaryTexts(expected);
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(shown.lines[k].toStdString(), lines[k]) << "line " << k + 1;
    // The loop runs over the rows shown, so without this check a shorter table would pass.
    ASSERT_EQ(shown.cells.size(), 15u);
    for (std::size_t row = 0; row < shown.cells.size(); ++row) {
        const auto cells = BuildElementRow(expected.Elements[row]);
        for (std::size_t column = 0; column < cells.size(); ++column)
            EXPECT_EQ(shown.cells[row][column].toStdString(), cells[column]) << "row " << row + 1;
    }
}

TEST_F(Program, AFailedRoundingShowsOnlyTheLinesBeforeIt)
{
    Type({"140.000", "1300.000", "400", "25", "0.8", ""});
    ShownResults shown;
    // The first modal window is the error box and the second the results window, which opens in
    // spite of the error.
    AnswerModals([] { Main().bStart->click(); }, {PressEnter(), ReadResults(shown)});
    EXPECT_EQ(shown.lines[5], FromUtf8("Диаметр бума: 25 мм"));
    for (std::size_t k = 6; k < 11; ++k)
        EXPECT_TRUE(shown.lines[k].isEmpty()) << "line " << k + 1 << ": " << shown.lines[k].toStdString();
    EXPECT_EQ(shown.rows, 0);
}

// The warning comes first and changes nothing of the design: the window shows the spacing that
// the halves would really have, beside every other line as the text rules write it.
TEST_F(Program, IntersectingBoomHalvesShowTheDesignAsCalculatedAfterTheWarning)
{
    Type({"140.000", "1300.000", "50", "25", "0.8", "0.06"});
    ShownResults shown;
    const auto seen = AnswerModals([] { Main().bStart->click(); }, {PressEnter(), ReadResults(shown)});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, FromUtf8(BoomOverlap));
    // The same values as the six texts above, given as numbers.
    TDesignInput input{140, 1300, 50, 25, 0.8, 0.06, false};
    TDesignResult expected{};
    CalculateDesign(input, expected);
    const auto lines = BuildSummaryTexts(expected);
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(shown.lines[k].toStdString(), lines[k]) << "line " << k + 1;
    // This spacing is below the boom diameter of 25 mm, hence the warning. The start-up design,
    // with 34.269 mm, gets none.
    EXPECT_EQ(shown.lines[6], FromUtf8("Расстояние между половинами бума: 23.405 мм"));
    ASSERT_EQ(shown.cells.size(), 14u);
    // The length in the last of the fourteen rows shows that the table was filled to its end after
    // the warning.
    EXPECT_EQ(shown.cells[13][1].toStdString(), BuildElementRow(expected.Elements[13])[1]);
}

TEST_F(Program, FewerElementsAfterMoreShowOnlyTheNewRows)
{
    ShownResults first;
    ShownResults second;
    Type(StartUp);
    AnswerModals([] { Main().bStart->click(); }, {ReadResults(first)});
    Type({"140", "400", "50", "25", "0.8", ""});
    // The same results window is filled a second time; rows kept from the first design would leave
    // the count at 15.
    AnswerModals([] { Main().bStart->click(); }, {ReadResults(second)});
    EXPECT_EQ(first.rows, 15);
    EXPECT_EQ(second.rows, 10);
    EXPECT_EQ(second.lines[8], FromUtf8("Количество элементов: 10"));
}

struct Accelerator {
    std::string_view name;
    // Qt's code for a letter key is the Unicode value of the capital, as 0x420 for the first
    // entry. The letter field is the small letter that the key event carries as its text.
    int key;
    std::string_view letter;
    std::string_view opens;  // the class of the first modal window
};

void PrintTo(const Accelerator& a, std::ostream* os) { *os << a.name; }

const Accelerator Accelerators[] = {
    {"AltRCalculates", 0x420, "р", "TfResults"},
    {"AltIShowsAbout", 0x418, "и", "TfAbout"},
    {"AltOAsksToClose", 0x41E, "о", "QMessageBox"},
};

class Mnemonics : public Program, public testing::WithParamInterface<Accelerator> {
protected:
    // Types the letter into `control` and closes whatever window it opens, answering No to the
    // closing question.
    static std::vector<SeenModal> TypeAndCloseWhatOpens(QWidget* control, const Accelerator& a,
                                                        Qt::KeyboardModifiers held)
    {
        // A single response is given, so one window is expected at most. The question is answered
        // No because Yes would close the main window that the later tests still need; the other
        // windows are simply closed.
        return AnswerModals(
            [&] { QTest::sendKeyEvent(QTest::Click, control, Qt::Key(a.key), FromUtf8(a.letter), held); },
            {[](QWidget& w) {
                if (auto* box = qobject_cast<QMessageBox*>(&w))
                    box->button(QMessageBox::No)->click();
                else
                    w.close();
            }});
    }
};

TEST_P(Mnemonics, AltAndTheLetterPressTheButtonAtOnce)
{
    const Accelerator& a = GetParam();
    Type(StartUp);
    // An edit box has the focus, so the test also shows that Alt turns the letter into a command
    // there instead of typed text.
    Main().l_HIGH->setFocus();
    // Pressed there and then: a key typed right after must not find the button's window still
    // waiting for an animated click.
    const auto seen = TypeAndCloseWhatOpens(Main().l_HIGH, a, Qt::AltModifier);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, FromUtf8(a.opens));
    // For the closing question this confirms that No kept the program open.
    EXPECT_TRUE(Main().isVisible());
}

// On the desktop the layouts were drawn for, a letter typed while a button has the focus goes to
// the window's accelerators, whichever button that is.
TEST_P(Mnemonics, TheLetterAloneOnAFocusedButtonPressesItsButton)
{
    const Accelerator& a = GetParam();
    Type(StartUp);
    // Each letter is tried on all three buttons, so in two cases of three the button pressed is
    // not the one that has the focus.
    for (QPushButton* focused : {Main().bStart, Main().bCancel, Main().bAbout}) {
        SCOPED_TRACE(focused->objectName().toStdString());
        // The round before closed a modal window, and the focus comes back only after a moment;
        // without the wait the key could be lost.
        ASSERT_TRUE(Activate());
        focused->setFocus();
        const auto seen = TypeAndCloseWhatOpens(focused, a, Qt::NoModifier);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].className, FromUtf8(a.opens));
        EXPECT_TRUE(Main().isVisible());
    }
    // None of the letters may end up in an edit box.
    ExpectTexts(StartUp);
}

// In an edit box the same letter is what the user types.
TEST_P(Mnemonics, TheLetterAloneInAnEditBoxIsTyped)
{
    const Accelerator& a = GetParam();
    Type(StartUp);
    // Sigma is empty in the start-up texts, so the typed letter must become the whole text.
    Main().l_Sigma->setFocus();
    const auto seen = TypeAndCloseWhatOpens(Main().l_Sigma, a, Qt::NoModifier);
    // The response given for a window must remain unused, as nothing opens.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Main().l_Sigma->text(), FromUtf8(a.letter));
    Type(StartUp);
}

INSTANTIATE_TEST_SUITE_P(Keys, Mnemonics, testing::ValuesIn(Accelerators),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Program, AnEditBoxTakesATextOfAnyLength)
{
    // Forty thousand leading zeros before 140: cut anywhere, the box would read as zero.
    const std::string lowerFrequency = std::string(40'000, '0') + "140";
    // SixTexts holds views, so the long string has to be a named variable that lives through the
    // call.
    Type({lowerFrequency, "1300.000", "50", "25", "0.8", ""});
    // Forty thousand zeros and the three digits of 140.
    EXPECT_EQ(Main().l_LOW->text().size(), 40'003);
    ShownResults shown;
    const auto seen = AnswerModals([] { Main().bStart->click(); }, {ReadResults(shown)});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, "TfResults");
    // The value must also come through the calculation as 140, which shows that the whole text was
    // read and not just stored.
    EXPECT_EQ(shown.lines[0], FromUtf8("Нижняя частота: 140 МГц"));
}

TEST_F(Program, EnterOnAFocusedButtonPressesThatButton)
{
    Type({"140,5", "1300.000", "50", "25", "0.8", ""});  // a calculation would warn
    Main().bAbout->setFocus();
    // If Enter reached the default action instead, the comma in the lower frequency would bring up
    // a warning and the class below would not match.
    const auto seen = AnswerModals([] { QTest::keyClick(Main().bAbout, Qt::Key_Return); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, "TfAbout");
}

TEST_F(Program, EnterInEveryEditBoxCalculates)
{
    Type(StartUp);
    // The results window closes between the rounds, and the next box takes the focus in the same
    // main window.
    for (QLineEdit* edit : Edits()) {
        edit->setFocus();
        const auto seen = AnswerModals([&] { QTest::keyClick(edit, Qt::Key_Return); });
        ASSERT_EQ(seen.size(), 1u) << edit->objectName().toStdString();
        EXPECT_EQ(seen[0].className, "TfResults");
    }
    // Six calculations in a row leave the texts as they were.
    ExpectTexts(StartUp);
}

TEST_F(Program, QuestionAnsweredNoKeepsTheWindowAndItsTexts)
{
    // The spaces around 1300 are deliberate: texts must come back exactly as typed, neither
    // trimmed nor rewritten.
    const SixTexts typed = {"140", " 1300 ", "50", "25", "0.8", "0.15"};
    Type(typed);
    // Esc in an edit box asks whether to close the program instead of closing it at once.
    const auto seen = AnswerModals([] { QTest::keyClick(Main().l_LOW, Qt::Key_Escape); },
                                   {ClickButton(QMessageBox::No)});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, FromUtf8("Закрыть программу?"));
    EXPECT_TRUE(Main().isVisible());
    ExpectTexts(typed);
}

TEST_F(Program, TheDrawingOpensFromTheResultsWindow)
{
    Type(StartUp);
    std::vector<SeenModal> inner;
    // The calls are nested: the outer one waits on the results window, and the inner one, run
    // while that window is still open, presses its button and deals with the drawing. Esc then
    // closes the results window.
    const auto seen = AnswerModals([] { Main().bStart->click(); },
                                   {InspectThen(
                                       [&inner](QWidget& w) {
                                           // The start-up design brings no warning, so the first
                                           // modal window is the results window this cast relies
                                           // on.
                                           auto& results = static_cast<TfResults&>(w);
                                           inner = AnswerModals([&] { results.cView->click(); });
                                       },
                                       PressEscape())});
    // The drawing is counted by the inner call alone, so the outer one reports just the results
    // window.
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].className, "TfPic");
    EXPECT_EQ(inner[0].caption, FromUtf8("Вид антенны"));
}

}  // namespace
