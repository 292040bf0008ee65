#include "platform/FormPrinting.h"

#include "platform/ErrorHandler.h"

#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <stdexcept>
#include <string>

#if MIRDEX_HAVE_CUPS
#include <cups/cups.h>
#include <dlfcn.h>
#endif

namespace {

// A printing action is the top of a click handler: its errors end there, in the default error
// handler, and never reach Qt's event dispatch.
template <class Action>
void Guarded(Action&& action) noexcept
{
    try {
        action();
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleException(std::runtime_error("Printing failed"));
    }
}

// Qt hands the finished job to the print system when the painter ends and drops its answer. libcups
// keeps the status of the thread's last request, which at that point is the job's submission: a
// queue that refuses jobs, or one removed since the dialog, is an error like any other.
//
// The library is looked up among those already loaded, never linked: linking it would load it and
// the dozen libraries behind it (TLS, Kerberos, Avahi) at every start, some milliseconds of the
// start-up for a printout that most runs never make. A job that went to CUPS went through Qt's
// CUPS print plugin, which has loaded the library; when it is not there, no job went to CUPS.
void ThrowIfThePrintSystemRefused(const QPrinter& printer)
{
#if MIRDEX_HAVE_CUPS
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return;
    const auto lastError = reinterpret_cast<decltype(&cupsLastError)>(dlsym(cups, "cupsLastError"));
    const auto lastErrorString = reinterpret_cast<decltype(&cupsLastErrorString)>(dlsym(cups, "cupsLastErrorString"));
    const bool refused = lastError && lastErrorString && lastError() > IPP_STATUS_OK_CONFLICTING;
    const char* message = refused ? lastErrorString() : nullptr;
    const std::string reason = message ? message : "";
    dlclose(cups);
    if (refused)
        throw std::runtime_error("Printing failed: " + reason);
#else
    (void)printer;
#endif
}

// Qt's dialog on CUPS brings back the page choices the options turn off: it shows the range of
// pages, the list of pages and the odd or even pages again, for the print server to pick from.
// The printout is one page, and a choice that leaves it out would print nothing at all; so once
// the dialog has set up its widgets for the showing, the choices are hidden.
class TWholeDocumentPrintDialog final : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        for (const char* name : {"gbPrintRange", "pageSetLabel", "pageSetCombo"}) {
            if (auto* choice = findChild<QWidget*>(QLatin1String(name)))
                choice->hide();
        }
    }
};

}  // namespace

bool RunPrintDialog(QPrinter& printer, QWidget* parent)
{
    TWholeDocumentPrintDialog dialog(&printer, parent);
    // The printout is always the whole window on one page, sent to a printer.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return dialog.exec() == QDialog::Accepted;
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
        throw std::runtime_error("Printing failed");
    ThrowIfThePrintSystemRefused(printer);
}

void PrintConfirmed(QWidget* form, QPrinter& printer)
{
    Guarded([&] { PrintClientArea(form, printer); });
}

void PrintForm(QWidget* form)
{
    Guarded([&] {
        QPrinter printer(QPrinter::HighResolution);
        if (RunPrintDialog(printer, form))
            PrintClientArea(form, printer);
    });
}

void PrintForm(QWidget* form, QPrinter& printer)
{
    Guarded([&] {
        if (RunPrintDialog(printer, form))
            PrintClientArea(form, printer);
    });
}
