#include "data/user_message.h"
#include "device/reader_message.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>

namespace {

// With an application running, messages from a reader thread wait for the GUI thread
// and are shown one at a time. A message box runs the event loop while it is open,
// which the sink does here by processing the pending events itself.
TEST(ReaderMessage, ReachTheUserOnTheMainThreadOneAtATime)
{
    wxInitializer wx;
    ASSERT_TRUE(wx.IsOk());
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> shown;
    int open = 0;
    bool overlapped = false;
    bool onMainThread = true;
    ScopedUserMessageSink sink([&](const wxString& text, const wxString&, long) {
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        overlapped = overlapped || open > 0;
        ++open;
        shown.push_back(text.ToStdString());
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        --open;
    });

    std::thread reader([] {
        ShowReaderMessage("first", "Message");
        ShowReaderMessage("second", "Message");
    });
    reader.join();
    EXPECT_TRUE(shown.empty()) << "nothing is shown on the reader thread";

    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(onMainThread);

    ShowReaderMessage("later", "Message");
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(shown.back(), "later") << "a message after the queue ran dry is shown too";
}

} // namespace
