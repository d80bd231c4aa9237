/*
 * Checks that kept messages reach the sink in the order they were kept, even when the sink itself
 * keeps another and calls TellAll again.
 */
#include "data/deferred_messages.h"
#include "data/user_message.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DeferredMessages, KeptMessagesWaitAndAreToldInOrderOneAtATime)
{
    DeferredMessages later;
    std::vector<wxString> told;
    int open = 0;
    int mostOpen = 0;
    ScopedUserMessageSink sink([&](const wxString& text, const wxString& title, long style) {
        // Counts sink calls in progress: if the inner TellAll showed "second" at once, open would
        // reach 2 while "first" is still up.
        ++open;
        mostOpen = std::max(mostOpen, open);
        told.push_back(text + "|" + title + "|" + wxString::Format("%ld", style));
        // The box's own event loop: a save ends meanwhile and asks to tell its word.
        if (text == "first") {
            // Joins the queue behind "second", which is still waiting, so it is told last.
            later.Keep("third", "Message", 0);
            later.TellAll();
        }
        --open;
    });
    later.Keep("first", "Message", 0);
    later.Keep("second", "Title", 4);
    EXPECT_TRUE(told.empty()) << "nothing is shown while kept";
    later.TellAll();
    EXPECT_EQ(told,
              (std::vector<wxString>{"first|Message|0", "second|Title|4", "third|Message|0"}));
    EXPECT_EQ(mostOpen, 1) << "never a message over another";
    EXPECT_TRUE(later.Empty());
    later.TellAll();
    EXPECT_EQ(told.size(), 3u) << "each is told once";
}
