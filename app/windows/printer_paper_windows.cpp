#include "app/printer_paper.h"

// A Windows printer's device context takes fonts by the report's own measure, as
// the screen does: the page is drawn there as everywhere else.
bool DrawOnPrinterPaper(wxPrintout&, wxDC&, const PaperPageDraw&)
{
    return false;
}
