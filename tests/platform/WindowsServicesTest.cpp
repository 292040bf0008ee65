// The Windows sides of the platform services against the system's own functions, on Qt's windows
// platform: the dialog face, the shell request of the mail link and the options the system's print
// dialog is opened with. (The icon from the program's resources is checked by the icon tests, which
// run the Windows side there.)

#include "platform/Application.h"
#include "platform/FormPrinting.h"
#include "platform/Shell.h"
#include "platform/Shell_win.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/PrintDialogHook_win.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

struct TShellRequest {
    HWND Window = nullptr;
    std::optional<std::wstring> Operation, File, Parameters, Folder;
    INT Show = -1;
};

std::optional<std::wstring> Text(LPCWSTR text)
{
    return text ? std::optional<std::wstring>(text) : std::nullopt;
}

std::vector<TShellRequest> Requests;

HINSTANCE WINAPI Record(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, INT show)
{
    Requests.push_back({window, Text(operation), Text(file), Text(parameters), Text(folder), show});
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

HWND Handle(QWidget& window)
{
    return reinterpret_cast<HWND>(window.window()->winId());
}

struct MailCase {
    std::string_view name;
    const char* address;
    const wchar_t* file;
};

void PrintTo(const MailCase& c, std::ostream* os) { *os << c.name; }

// The address stays the address: nothing in it can add a header, a fragment or an escape.
const MailCase MailCases[] = {
    {"PlainAddress", "mirdex@example.org", L"mailto:mirdex@example.org"},
    {"QuestionMarkAddsNoHeader", "a@b.org?subject=x", L"mailto:a@b.org%3Fsubject=x"},
    {"HashCutsNothingOff", "a#b@c.org", L"mailto:a%23b@c.org"},
    {"PercentIsNoEscape", "a%41@b.org", L"mailto:a%2541@b.org"},
};

class WindowsShell : public testing::TestWithParam<MailCase> {};

TEST_P(WindowsShell, OpensTheAddressWithTheMainWindowAsParent)
{
    const MailCase& c = GetParam();
    QWidget main;
    main.show();
    QDialog about(&main);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    // The About window is the active one, as when its label is clicked. Set directly: with no
    // window manager on the virtual display, activation by the system comes late or not at all.
    QApplication::setActiveWindow(&about);
    ASSERT_EQ(QApplication::activeWindow(), &about);

    Requests.clear();
    ReplaceShellExecute(&Record);
    OpenMailTo(QString::fromUtf8(c.address));
    ReplaceShellExecute(nullptr);

    ASSERT_EQ(Requests.size(), 1u);
    const TShellRequest& r = Requests.front();
    EXPECT_EQ(r.Window, Handle(main)) << "the main window, not the About window";
    EXPECT_NE(r.Window, Handle(about));
    EXPECT_EQ(r.Operation, std::wstring(L"open"));
    EXPECT_EQ(r.File, std::wstring(c.file));
    EXPECT_FALSE(r.Parameters.has_value());
    EXPECT_FALSE(r.Folder.has_value());
    EXPECT_EQ(r.Show, SW_SHOWNORMAL);
}

INSTANTIATE_TEST_SUITE_P(Addresses, WindowsShell, testing::ValuesIn(MailCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Tahoma is the system's dialog face there, measured as the layouts are: 11 up, 2 down.
TEST(WindowsDialogFace, IsTheSystemsTahomaWithItsLineMetrics)
{
    EXPECT_EQ(QFontInfo(DialogFont()).family(), QStringLiteral("Tahoma"));
    const QFontMetrics metrics(DialogFont());
    EXPECT_EQ(metrics.ascent(), 11);
    EXPECT_EQ(metrics.descent(), 2);
    EXPECT_EQ(metrics.height(), 13);
}

// Without a printer Qt shows no dialog at all; scripts/windows gives wine one.
bool HasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// The system's dialog, asked for without print to file, page numbers, a selection or the current
// page, owned by the window it prints.
TEST(WindowsPrintDialog, IsTheSystemsDialogWithNeitherFileNorPagesNorSelection)
{
    ASSERT_TRUE(HasPrinter()) << "no printer: the test needs the print server that scripts/windows starts";
    TPrintDialogHook dialog;
    ASSERT_TRUE(dialog.Installed()) << "Qt's print support does not import PrintDlgExW";
    QWidget form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QPrinter printer(QPrinter::HighResolution);

    EXPECT_FALSE(RunPrintDialog(printer, &form)) << "cancelled";

    ASSERT_EQ(dialog.Calls(), 1);
    const DWORD flags = dialog.LastRequest().Flags;
    for (const DWORD off : {DWORD(PD_NOSELECTION), DWORD(PD_NOPAGENUMS), DWORD(PD_NOCURRENTPAGE)})
        EXPECT_EQ(flags & off, off) << std::hex << off;
    EXPECT_TRUE(flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)) << std::hex << flags;
    for (const DWORD on : {DWORD(PD_PRINTTOFILE), DWORD(PD_SELECTION), DWORD(PD_PAGENUMS), DWORD(PD_CURRENTPAGE)})
        EXPECT_EQ(flags & on, 0u) << std::hex << on;
    EXPECT_EQ(dialog.LastRequest().Owner, Handle(form));
}

// Without a printer of the system Qt would show no dialog; the user is told instead, in the error box.
TEST(WindowsPrintDialog, WithoutADefaultPrinterThePressIsAnError)
{
    TPrintDialogHook dialog;
    ASSERT_TRUE(dialog.Installed());
    QWidget form;
    form.show();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);  // what Qt makes of a system without a default printer
    const auto seen = AnswerModals([&] { PrintForm(&form, printer); });
    EXPECT_EQ(dialog.Calls(), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[0].text, "There is no default printer currently selected.");
}

TEST(WindowsPrintDialog, CancellingItPrintsNothing)
{
    ASSERT_TRUE(HasPrinter()) << "no printer: the test needs the print server that scripts/windows starts";
    TPrintDialogHook dialog;
    ASSERT_TRUE(dialog.Installed());
    QWidget form;
    form.show();
    QPrinter printer(QPrinter::HighResolution);
    PrintForm(&form, printer);
    EXPECT_EQ(dialog.Calls(), 1);
    EXPECT_EQ(printer.printerState(), QPrinter::Idle);
}

}  // namespace
