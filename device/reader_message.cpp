#include "device/reader_message.h"

#include "data/user_message.h"

#include <deque>
#include <mutex>
#include <utility>

#include <wx/app.h>

namespace {

struct PendingMessages
{
    std::mutex lock;
    std::deque<std::pair<wxString, wxString>> queue;
    bool showScheduled = false;
    bool showing = false; // GUI thread only
};

PendingMessages& Pending()
{
    static PendingMessages pending;
    return pending;
}

// GUI thread. A message box runs a nested event loop, which may call this again
// while a message is open; that call leaves the queue to the loop already showing.
void ShowPendingMessages()
{
    PendingMessages& p = Pending();
    if (p.showing)
        return;
    p.showing = true;
    for (;;) {
        std::pair<wxString, wxString> next;
        {
            std::lock_guard<std::mutex> hold(p.lock);
            if (p.queue.empty()) {
                p.showScheduled = false;
                break;
            }
            next = std::move(p.queue.front());
            p.queue.pop_front();
        }
        ShowUserMessage(next.first, next.second);
    }
    p.showing = false;
}

} // namespace

void ShowReaderMessage(const wxString& text, const wxString& title)
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app) {
        ShowUserMessage(text, title);
        return;
    }
    PendingMessages& p = Pending();
    std::lock_guard<std::mutex> hold(p.lock);
    p.queue.emplace_back(text, title);
    if (!p.showScheduled) {
        p.showScheduled = true;
        app->CallAfter([] { ShowPendingMessages(); });
    }
}
