#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

// Helpers of the GUI tests. The test program runs one wxApp under Xvfb; a modal
// dialog that no wxTEST_DIALOG expects fails the test and is cancelled, and a wx
// assert fails the test instead of opening its dialog.

// So that a failed comparison of colours shows them.
inline void PrintTo(const wxColour& colour, std::ostream* os)
{
    *os << "(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue())
        << ")";
}

// While true, a modal dialog that no expectation takes runs for real instead of
// failing the test: for a test that looks at the window on screen and closes it.
bool& RealDialogsAllowed();

// Lets pending events, idle handlers and the X server catch up.
void PumpEvents();

// Presses a button of a window as the user would: its button event reaches the
// window's handlers.
void ClickButton(wxWindow& window, int id);

// Presses a button of a dialog that a test drives, and gives back the code the
// dialog ended with, or -2 when it stayed open.
int PressButton(wxDialog& dialog, int id);

// Closes a dialog that a test drives from its title bar's close box, and gives back
// the code the dialog ended with, or -2 when it stayed open.
int CloseFromTitleBar(wxDialog& dialog);

// The colour of one pixel of a bitmap.
wxColour PixelAt(const wxBitmap& bitmap, int x, int y);

// Same size and the same RGB at every pixel.
bool SameImage(const wxImage& a, const wxImage& b);
inline bool SameBitmap(const wxBitmap& a, const wxBitmap& b)
{
    return SameImage(a.ConvertToImage(), b.ConvertToImage());
}

// Expects a message box with exactly this text and title and answers it with `id`
// (wxID_OK, wxID_YES, wxID_NO).
// The box may be GTK's own or the generic one that carries the title "Message".
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialogBase, ExpectMessageBox>
{
public:
    ExpectMessageBox(const wxString& text, const wxString& title, int id = wxID_OK)
        : m_text(text), m_title(title), m_id(id)
    {
    }

protected:
    int OnInvoked(wxMessageDialogBase* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_text);
        EXPECT_EQ(dialog->GetTitle(), m_title);
        return m_id;
    }

private:
    wxString m_text;
    wxString m_title;
    int m_id;
};

// Expects a modal dialog of type T and lets `act` drive it; what `act` returns is
// the code ShowModal() gives back.
template <class T> class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>>
{
public:
    explicit ExpectDialog(std::function<int(T&)> act) : m_act(std::move(act)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_act(*dialog); }

private:
    std::function<int(T&)> m_act;
};
