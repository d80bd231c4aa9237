#pragma once

#include "data/scoped_override.h"

#include <functional>

#include <wx/string.h>

// How a core unit tells the user something (a refused file, a failed save). The
// program shows a message box; velora-cli prints to standard error; tests record.
// `style` carries the message box flags (wxOK, wxICON_ERROR, ...) as plain bits.
using UserMessageSink =
    std::function<void(const wxString& text, const wxString& title, long style)>;

void ShowUserMessage(const wxString& text, const wxString& title, long style = 0);
// An empty sink prints to standard error. Returns the sink it replaced.
UserMessageSink SetUserMessageSink(UserMessageSink sink);

// The sink replaced for the guard's lifetime.
using ScopedUserMessageSink = ScopedOverride<UserMessageSink, &SetUserMessageSink>;

// A sink of the calling thread alone, asked before the process-wide one: a worker
// that opens files in the background keeps their messages to itself, without
// touching the sink the window's thread uses. Returns the sink it replaced.
UserMessageSink SetThreadUserMessageSink(UserMessageSink sink);
using ScopedThreadUserMessageSink = ScopedOverride<UserMessageSink, &SetThreadUserMessageSink>;
