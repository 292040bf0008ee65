#pragma once
// Prints a window as a picture of its client area on one page, at its on-screen size.

class QPrinter;
class QWidget;

// The system's print dialog with print-to-file, page range, selection and current page off.
// Returns true when the user confirmed it; the printer then holds the choices made in it. Throws
// std::runtime_error on Windows when there is no printer of the system to show it for.
bool RunPrintDialog(QPrinter& printer, QWidget* parent);

// Draws the window's client area into an off-screen picture filled first with the background
// colour, and prints that picture as one page from the top-left of the printable area, scaled by
// printer dots per inch over screen dots per inch. Throws std::runtime_error when printing fails.
void PrintClientArea(QWidget* form, QPrinter& printer);

// PrintClientArea as one action of its own, what PrintForm does once the dialog is confirmed: an
// error goes to HandleException. Never throws.
void PrintConfirmed(QWidget* form, QPrinter& printer);

// The whole action of a «Печать...» button on the caller's printer: the dialog, then on confirm
// one print job; on cancel nothing. An error while printing goes to HandleException. Never throws.
void PrintForm(QWidget* form, QPrinter& printer);
