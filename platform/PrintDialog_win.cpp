#include "platform/PrintDialog.h"

#include <QPrinter>

#include <stdexcept>

std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter& printer, QWidget* parent)
{
    // Qt shows the system's dialog only for one of the system's printers. Without a default
    // printer the printer is Qt's own PDF writer, and the dialog would end at once, unseen, as if
    // cancelled: the press would do nothing and say nothing.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        throw std::runtime_error("There is no default printer currently selected");
    return std::make_unique<QPrintDialog>(&printer, parent);
}
