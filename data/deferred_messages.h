#pragma once

#include <deque>

#include <wx/string.h>

// Messages kept for the user while the program must not stop for one: reception
// saves a recording while the device goes on sending, and a message box would hold
// the decoding of what follows. They are told later, in the order kept, one at a
// time, when nothing waits on the answer.
class DeferredMessages
{
public:
    void Keep(const wxString& text, const wxString& title, long style);
    bool Empty() const { return m_waiting.empty(); }

    // Tells every kept message through ShowUserMessage, oldest first, those kept
    // meanwhile included. A message box runs the event loop, which may call this
    // again: that call returns at once and the message it came for is told after the
    // one on screen, never over it.
    void TellAll();

private:
    struct Message
    {
        wxString text;
        wxString title;
        long style;
    };
    std::deque<Message> m_waiting;
    bool m_telling = false;
};
