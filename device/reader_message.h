#pragma once

#include <wx/string.h>

// Tells the user something from a reader thread without waiting for it. With an
// application running, the message is shown later on the GUI thread, one message at
// a time in the order they came; without one (velora-cli, core tests) it goes to the
// user-message sink at once.
void ShowReaderMessage(const wxString& text, const wxString& title);
