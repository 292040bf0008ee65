#include "platform/FormPrinting.h"

#include "platform/ErrorHandler.h"
#include "platform/PrintDialog.h"
#include "platform/PrintSystem.h"

#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace {

// A printing action is the top of a click handler: its errors end there (Guarded), in the default
// error handler, and never reach Qt's event dispatch. This is what is said of one that is not a
// std::exception, as of a job the printer did not take.
constexpr const char* PrintingFailed = "Printing failed";

}  // namespace

bool RunPrintDialog(QPrinter& printer, QWidget* parent)
{
    const std::unique_ptr<QPrintDialog> dialog = MakePrintDialog(printer, parent);
    // The printout is always the whole window on one page, sent to a printer.
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog->setPrintRange(QAbstractPrintDialog::AllPages);
    return dialog->exec() == QDialog::Accepted;
}

void PrintClientArea(QWidget* form, QPrinter& printer)
{
    if (!form)
        throw std::runtime_error("No window to print");

    QPixmap picture(form->size());
    picture.fill(form->palette().color(form->backgroundRole()));
    form->render(&picture);

    printer.setDocName(form->windowTitle());
    // The printer's least margins are the edges of what it can print. Qt gives a page margins of
    // its own besides (10 points on the PDF and CUPS printers), which would move the picture in.
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    printer.setFullPage(false);  // the painter's origin is then the top-left of the printable area
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Printer selected is not valid");
    // On paper the picture keeps the size it has on the screen.
    const double scaleX = double(printer.logicalDpiX()) / form->logicalDpiX();
    const double scaleY = double(printer.logicalDpiY()) / form->logicalDpiY();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Qt's PDF output, which the print system on Linux goes through as well, would store the
    // picture as a JPEG and blur the window's text.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawPixmap(QRectF(0, 0, picture.width() * scaleX, picture.height() * scaleY), picture,
                       QRectF(picture.rect()));
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw std::runtime_error(PrintingFailed);
    ThrowIfThePrintSystemRefused(printer);
}

void PrintConfirmed(QWidget* form, QPrinter& printer)
{
    Guarded([&] { PrintClientArea(form, printer); }, PrintingFailed);
}

void PrintForm(QWidget* form, QPrinter& printer)
{
    bool confirmed = false;
    Guarded([&] { confirmed = RunPrintDialog(printer, form); }, PrintingFailed);
    if (confirmed)
        PrintConfirmed(form, printer);
}
