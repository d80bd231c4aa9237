#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class wxWindow;

// wxMessageBox, but always titled: GTK's message box leaves its title empty when the
// caption is the toolkit's default, "Message", which most of the program's boxes
// use. Those are shown by the toolkit's generic message dialog, which sets its
// title like any window. Returns what wxMessageBox returns (wxOK, wxYES, ...).
int ShowMessageBox(const wxString& text, const wxString& title, long style = wxOK | wxCENTRE,
                   wxWindow* parent = nullptr);
