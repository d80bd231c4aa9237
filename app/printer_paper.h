#pragma once

#include <functional>

#include <wx/gdicmn.h>

class wxDC;
class wxPrintout;

// Draws a page given its size in logical units on the device context it is given.
using PaperPageDraw = std::function<void(wxDC& dc, const wxSize& pageSize)>;

// Where a printer's device context would not draw a page as the rest of the program
// does, the page is drawn straight on the printer's own surface and true is
// returned; false leaves the page to the printout's usual drawing.
bool DrawOnPrinterPaper(wxPrintout& printout, wxDC& dc, const PaperPageDraw& draw);
