#include "display/headless_drawing.h"

#include <wx/font.h>
#include <wx/gdicmn.h>

namespace {

// The stock objects' documented extension point: a derived instance that answers
// for the fonts. Everything but the normal font is left to wx, and the derived
// fonts (italic, small, Swiss) follow the normal one's size through this override.
class CHeadlessStockGDI : public wxStockGDI
{
public:
    CHeadlessStockGDI() : m_previous(ms_instance) { ms_instance = this; }
    ~CHeadlessStockGDI() override { ms_instance = m_previous; }

    const wxFont* GetFont(Item item) override
    {
        if (item != FONT_NORMAL)
            return wxStockGDI::GetFont(item);
        if (ms_stockObject[FONT_NORMAL] == nullptr)
            ms_stockObject[FONT_NORMAL] = new wxFont(wxFontInfo(10).FaceName("Sans"));
        return static_cast<wxFont*>(ms_stockObject[FONT_NORMAL]);
    }

private:
    wxStockGDI* m_previous;
};

} // namespace

void UseDefaultFontWithoutDisplay()
{
    static CHeadlessStockGDI instance;
}
