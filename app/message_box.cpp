#include "app/message_box.h"

#include <wx/msgdlg.h>
// After msgdlg.h, which declares what the generic dialog builds on.
#include <wx/generic/msgdlgg.h>

namespace {

// A message dialog keeps a title given to it as its caption only, and the generic
// one builds its window when it is shown: the window's own title, which GTK shows,
// is set once the window exists, while its contents are added.
class CTitledMessageDialog : public wxGenericMessageDialog
{
public:
    using wxGenericMessageDialog::wxGenericMessageDialog;

protected:
    void AddMessageDialogCheckBox(wxSizer* WXUNUSED(sizer)) override
    {
        // Cleared first: a title the window believes it has is not passed on.
        wxTopLevelWindow::SetTitle(wxString());
        wxTopLevelWindow::SetTitle(GetCaption());
    }
};

} // namespace

int ShowMessageBox(const wxString& text, const wxString& title, long style, wxWindow* parent)
{
    if (title != wxMessageBoxCaptionStr)
        return wxMessageBox(text, title, style, parent);

    CTitledMessageDialog dialog(parent, text, title, style);
    switch (dialog.ShowModal()) {
    case wxID_OK:
        return wxOK;
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_HELP:
        return wxHELP;
    default:
        return wxCANCEL;
    }
}
