#include "platform/PrintDialog.h"

namespace {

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

std::unique_ptr<QPrintDialog> MakePrintDialog(QPrinter& printer, QWidget* parent)
{
    return std::make_unique<TWholeDocumentPrintDialog>(&printer, parent);
}
