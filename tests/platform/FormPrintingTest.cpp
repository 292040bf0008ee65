#include "platform/Application.h"
#include "platform/FormPrinting.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Poppler.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {


// A window of the results window's size: a coloured background with one red panel in it.
class FormPrinting : public testing::Test {
protected:
    static constexpr QRgb Background = 0xff2060a0;
    static constexpr QRgb Panel = 0xffe01010;
    static constexpr QRect PanelRect{100, 200, 240, 120};

    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        form_.setFixedSize(681, 708);
        QPalette palette = form_.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(Background));
        form_.setPalette(palette);
        panel_.setParent(&form_);
        panel_.setGeometry(PanelRect);
        panel_.setAutoFillBackground(true);
        QPalette red = panel_.palette();
        red.setColor(QPalette::Window, QColor::fromRgb(Panel));
        panel_.setPalette(red);
        // The sizes on paper below assume what the offscreen screen reports.
        ASSERT_EQ(form_.logicalDpiX(), 96);
        ASSERT_EQ(form_.logicalDpiY(), 96);
    }

    // A PDF printer at the printers' own resolution, as the program makes its printer, standing in
    // for one that cannot print within 12 to 18 mm of the edges, with wider margins on its page.
    void PdfPrinter(QPrinter& printer, const QString& file) const
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 25, 20, 20),
                                          QPageLayout::Millimeter, PrintableEdges));
    }

    static constexpr QMarginsF PrintableEdges{12, 18, 12, 12};  // mm

    QString File(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder_;
    QWidget form_;
    QWidget panel_;
};

TEST_F(FormPrinting, PrintsTheClientAreaOnOnePageAtItsOnScreenSize)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = File("form.pdf");
    PdfPrinter(printer, pdf);
    ASSERT_EQ(printer.pageLayout().minimumMargins(), PrintableEdges);
    PrintClientArea(&form_, printer);
    ASSERT_TRUE(QFile::exists(pdf));

    const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo (poppler-utils) failed";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();

    // One picture of 681 x 708 pixels at 96 pixels per inch: 180.2 x 187.3 mm on paper.
    const QString images = Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    const QStringList lines = images.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << images.toStdString();  // two lines of headings, one image
    const QStringList columns = lines[2].simplified().split(QLatin1Char(' '));
    ASSERT_GE(columns.size(), 14) << images.toStdString();
    EXPECT_EQ(columns[0], "1");    // page
    EXPECT_EQ(columns[3], "681");  // width
    EXPECT_EQ(columns[4], "708");  // height
    EXPECT_NE(columns[8], "jpeg");  // kept losslessly, the window's text as sharp as on screen
    EXPECT_NEAR(columns[12].toDouble(), 96, 0.5);  // x-ppi
    EXPECT_NEAR(columns[13].toDouble(), 96, 0.5);  // y-ppi

    // On the page, rendered back at 96 dpi, the picture starts at the printable area's corner,
    // not at the page's wider margins.
    const QString prefix = File("page");
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) failed";
    const int left = qRound(PrintableEdges.left() * 96 / 25.4);
    const int top = qRound(PrintableEdges.top() * 96 / 25.4);
    auto at = [&](int x, int y) { return page.pixel(left + x, top + y); };
    auto near = [](QRgb actual, QRgb expected) {
        return std::abs(qRed(actual) - qRed(expected)) < 12 && std::abs(qGreen(actual) - qGreen(expected)) < 12
               && std::abs(qBlue(actual) - qBlue(expected)) < 12;
    };
    EXPECT_TRUE(near(at(2, 2), Background));
    EXPECT_TRUE(near(at(678, 705), Background));
    EXPECT_TRUE(near(at(-3, 300), qRgb(255, 255, 255)));
    EXPECT_TRUE(near(at(300, -3), qRgb(255, 255, 255)));
    EXPECT_TRUE(near(at(684, 300), qRgb(255, 255, 255)));
    EXPECT_TRUE(near(at(300, 711), qRgb(255, 255, 255)));
    EXPECT_TRUE(near(at(PanelRect.left() + 3, PanelRect.top() + 3), Panel));
    EXPECT_TRUE(near(at(PanelRect.right() - 3, PanelRect.bottom() - 3), Panel));
    EXPECT_TRUE(near(at(PanelRect.right() + 4, PanelRect.top() + 3), Background));
}

TEST_F(FormPrinting, CancellingTheDialogPrintsNothingAndShowsNothingElse)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = File("cancelled.pdf");
    PdfPrinter(printer, pdf);
    QStringList buttons;
    bool optionsOff = false;
    const auto seen = AnswerModals([&] { PrintForm(&form_, printer); },
                                   {InspectThen(
                                       [&](QWidget& window) {
                                           auto* dialog = qobject_cast<QPrintDialog*>(&window);
                                           ASSERT_NE(dialog, nullptr);
                                           optionsOff = !dialog->testOption(QAbstractPrintDialog::PrintToFile)
                                                        && !dialog->testOption(QAbstractPrintDialog::PrintPageRange)
                                                        && !dialog->testOption(QAbstractPrintDialog::PrintSelection)
                                                        && !dialog->testOption(QAbstractPrintDialog::PrintCurrentPage);
                                           for (auto* button : dialog->findChildren<QPushButton*>())
                                               buttons << button->text();
                                       },
                                       PressEscape())});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, "QPrintDialog");
    EXPECT_TRUE(optionsOff);
    // The dialog speaks Russian, like the rest of the program.
    EXPECT_EQ(seen[0].caption, QString::fromUtf8("Печать"));
    EXPECT_TRUE(buttons.contains(QString::fromUtf8("Отмена"))) << buttons.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// The printout is one page, so the dialog offers no choice of pages: not a range, not a list,
// not the odd or even ones. Qt's dialog on CUPS shows those choices in its options pane even with
// the page range option off.
TEST_F(FormPrinting, TheDialogOffersNoChoiceOfPages)
{
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, File("unused.pdf"));
    QStringList offered;
    QStringList missing;
    bool expanded = false;
    bool paneOpen = false;
    AnswerModals([&] { PrintForm(&form_, printer); },
                 {InspectThen(
                     [&](QWidget& window) {
                         // «Параметры >>» opens the pane with the copies and the page choices.
                         for (auto* box : window.findChildren<QDialogButtonBox*>()) {
                             for (auto* button : box->buttons()) {
                                 if (box->buttonRole(button) == QDialogButtonBox::ResetRole) {
                                     button->click();
                                     expanded = true;
                                 }
                             }
                         }
                         QApplication::processEvents();
                         for (const char* name : {"gbPrintRange", "printRange", "pagesRadioButton", "pagesLineEdit",
                                                  "pageSetCombo", "pageSetLabel"}) {
                             // The controls are the dialog's own; a Qt that named them otherwise
                             // would show them again unseen.
                             auto* choice = window.findChild<QWidget*>(QLatin1String(name));
                             if (!choice)
                                 missing << QLatin1String(name);
                             else if (choice->isVisible())
                                 offered << QLatin1String(name);
                         }
                         const auto* copies = window.findChild<QWidget*>(QStringLiteral("copies"));
                         paneOpen = copies && copies->isVisible();
                     },
                     PressEscape())});
    EXPECT_TRUE(expanded);
    EXPECT_TRUE(paneOpen) << "the options pane did not open";
    EXPECT_TRUE(offered.isEmpty()) << offered.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(',')).toStdString();
}

TEST_F(FormPrinting, APrinterThatCannotStartIsAnError)
{
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, File("no/such/folder/form.pdf"));
    EXPECT_THROW(PrintClientArea(&form_, printer), std::runtime_error);
}

TEST_F(FormPrinting, ConfirmedPrintingReportsItsErrorInTheErrorBox)
{
    SetApplicationTitle(QString::fromUtf8("Расчет логопериодической антенны"));
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, File("no/such/folder/form.pdf"));
    const auto seen = AnswerModals([&] { PrintConfirmed(&form_, printer); });
    SetApplicationTitle({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, QString::fromUtf8("Расчет логопериодической антенны"));
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[0].text, "Printer selected is not valid.");
}

}  // namespace
