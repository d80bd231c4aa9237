/*
 * Routes a message to the calling thread's sink if one is set, else to the process-wide sink, else
 * to stderr.
 */
#include "data/user_message.h"

#include <cstdio>
#include <utility>

namespace {

UserMessageSink& Sink()
{
    static UserMessageSink sink;
    return sink;
}

UserMessageSink& ThreadSink()
{
    thread_local UserMessageSink sink;
    return sink;
}

} // namespace

void ShowUserMessage(const wxString& text, const wxString& title, long style)
{
    if (ThreadSink()) {
        ThreadSink()(text, title, style);
        return;
    }
    if (Sink()) {
        Sink()(text, title, style);
        return;
    }
    std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
}

UserMessageSink SetUserMessageSink(UserMessageSink sink)
{
    // The previous sink goes back to the caller, who can restore it later; setting an empty one
    // brings back the stderr output.
    return std::exchange(Sink(), std::move(sink));
}

UserMessageSink SetThreadUserMessageSink(UserMessageSink sink)
{
    return std::exchange(ThreadSink(), std::move(sink));
}
