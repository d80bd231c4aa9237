#include "data/deferred_messages.h"
#include "data/user_message.h"

void DeferredMessages::Keep(const wxString& text, const wxString& title, long style)
{
    m_waiting.push_back({text, title, style});
}

void DeferredMessages::TellAll()
{
    if (m_telling)
        return;
    m_telling = true;
    while (!m_waiting.empty()) {
        // Taken off first: what the box's event loop keeps goes behind it.
        const Message message = m_waiting.front();
        m_waiting.pop_front();
        ShowUserMessage(message.text, message.title, message.style);
    }
    m_telling = false;
}
