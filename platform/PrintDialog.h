#pragma once
// The print dialog the system shows for a printer, not yet set up or shown. On Linux it is Qt's
// own, which keeps the choices of pages hidden that CUPS would otherwise bring back; on Windows it
// is the system's, which Qt shows only for one of the system's printers: without a default
// printer the printer is Qt's own PDF writer, and the call throws std::runtime_error.

#include <QPrintDialog>

#include <memory>

class QPrinter;
class QWidget;

std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter& printer, QWidget* parent);
