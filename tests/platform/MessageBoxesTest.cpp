/*
 * Checks what the program's message boxes show and return. A modal box blocks its caller, so each
 * call that opens one runs inside AnswerModals, which is given the responses and returns a record
 * of every box seen. The full stop rule is tested on ErrorBoxText alone, without a box. The error
 * box tests depend on the application title, which their fixture sets before each test and clears
 * afterwards.
 */
#include "platform/Utf8.h"
#include "platform/Application.h"
#include "platform/ErrorHandler.h"
#include "platform/MessageBoxes.h"
#include "resources/Strings.h"
#include "tests/support/ModalBoxes.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace {

// The last character is compared with the full stop, U+002E, by its code. The slash, U+002F, gets
// a full stop and the hyphen, U+002D, does not; so "Why?" becomes "Why?." while "Stop!" stays as
// it is. An empty message stays empty.
TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterAboveTheFullStop)
{
    struct Case {
        const char* name;
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"word", "Floating point overflow", "Floating point overflow."},
        {"full stop already", "Invalid floating point operation.", "Invalid floating point operation."},
        {"empty", "", ""},
        {"digit", "Error 7", "Error 7."},
        {"slash sorts just above", "a/", "a/."},
        {"question mark sorts above", "Why?", "Why?."},
        {"hyphen sorts just below", "a-", "a-"},
        {"comma", "a,", "a,"},
        {"exclamation mark", "Stop!", "Stop!"},
        {"closing parenthesis", "(x)", "(x)"},
        {"trailing blank", "Error ", "Error "},
        {"line break", "Error\r\n", "Error\r\n"},
        {"Cyrillic", "Деление на ноль", "Деление на ноль."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown));
    }
}

TEST(WarningBox, ShowsTheCaptionTheWarningIconAndOkWithTheLinesBroken)
{
    const QString message = QString::fromUtf8("Первая строка\r\nвторая строка");
    // Stays false if the label is not found, so that fails the test too.
    bool plainText = false;
    const auto seen = AnswerModals([&] { ShowWarning(nullptr, message); },
                                   {InspectThen(
                                       [&](QWidget& box) {
                                           // The name Qt itself gives the text label of a
                                           // QMessageBox. The label is examined while the box is
                                           // open, before Enter closes it.
                                           auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                                           plainText = label && label->textFormat() == Qt::PlainText;
                                       },
                                       PressEnter())});
    // Stops here if no box appeared, since seen[0] would then be out of range.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, "QMessageBox");
    EXPECT_EQ(seen[0].caption, FromUtf8(WarningCaption));
    EXPECT_EQ(seen[0].text, QString::fromUtf8("Первая строка\nвторая строка"));
    EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(seen[0].buttons, QStringList{"OK"});
    // A message quoting the user's input, "<" included, must not be read as markup.
    EXPECT_TRUE(plainText);
}

TEST(WarningBox, ClosesWithEscapeToo)
{
    const auto seen = AnswerModals([] { ShowWarning(nullptr, QStringLiteral("x")); }, {PressEscape()});
    EXPECT_EQ(seen.size(), 1u);
}

TEST(QuestionBox, ShowsYesAndNoInRussianWithYesAsDefault)
{
    const QString caption = QString::fromUtf8("Закрыть программу?");
    const QString text = QString::fromUtf8("Закрыть программу расчета логопериодической антенны?");
    // No response is passed and the result is dropped: only the look of the box matters here.
    const auto seen = AnswerModals([&] { AskYesNo(nullptr, caption, text); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, caption);
    EXPECT_EQ(seen[0].text, text);
    EXPECT_EQ(seen[0].icon, QMessageBox::Question);
    // The ampersand marks the shortcut letter and is part of the button's text. The parentheses
    // round the list keep the macro from splitting it at its comma.
    EXPECT_EQ(seen[0].buttons, (QStringList{QString::fromUtf8("&Да"), QString::fromUtf8("&Нет")}));
    EXPECT_EQ(seen[0].defaultButton, QString::fromUtf8("&Да"));
}

TEST(QuestionBox, IsTrueOnlyForYes)
{
    struct Case {
        const char* name;
        ModalResponse answer;
        bool expected;
    };
    const Case cases[] = {
        {"Yes clicked", ClickButton(QMessageBox::Yes), true},
        {"No clicked", ClickButton(QMessageBox::No), false},
        {"Enter takes the default", PressEnter(), true},
        {"Esc", PressEscape(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the wrong answer, so the check cannot pass unless AskYesNo's result arrives.
        bool answer = !c.expected;
        const auto seen = AnswerModals([&] { answer = AskYesNo(nullptr, "c", "t"); }, {c.answer});
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(answer, c.expected);
    }
}

// The title outlives a single test, so it is cleared again and no later test sees it.
class ErrorBox : public testing::Test {
protected:
    void SetUp() override { SetApplicationTitle(FromUtf8(ProgramTitle)); }
    void TearDown() override { SetApplicationTitle({}); }
};

TEST_F(ErrorBox, ShowsTheMessageWithItsFullStopUnderTheApplicationTitle)
{
    // The message ends in a letter, above the full stop in code, so the box shows it with one
    // added.
    const auto seen = AnswerModals([] { HandleException(std::overflow_error("Floating point overflow")); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, "QMessageBox");
    EXPECT_EQ(seen[0].caption, FromUtf8(ProgramTitle));
    EXPECT_EQ(seen[0].text, "Floating point overflow.");
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[0].buttons, QStringList{"OK"});
}

TEST_F(ErrorBox, ReadsTheMessageAsUtf8)
{
    // what() gives plain bytes, two for each Cyrillic letter in UTF-8; read as Latin-1, each
    // letter would turn into two wrong characters.
    const auto seen = AnswerModals([] { HandleException(std::runtime_error("Деление на ноль")); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QString::fromUtf8("Деление на ноль."));
}

TEST_F(ErrorBox, CaptionFollowsTheTitleSetLast)
{
    // Replaces the title from SetUp, so a caption fixed at the first setting would fail here.
    SetApplicationTitle(QStringLiteral("Другой заголовок"));
    const auto seen = AnswerModals([] { HandleException(std::runtime_error("x")); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, QStringLiteral("Другой заголовок"));
}

}  // namespace
