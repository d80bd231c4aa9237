/*
 * Answers key queries from one shared, replaceable source, and asks wxGetKeyState whenever that
 * source is empty.
 */
#include "app/key_state.h"

#include <utility>

#include <wx/utils.h>

namespace {

KeyStateSource& Source()
{
    static KeyStateSource source;
    return source;
}

} // namespace

bool IsKeyDown(wxKeyCode key)
{
    return Source() ? Source()(key) : wxGetKeyState(key);
}

KeyStateSource SetKeyStateSource(KeyStateSource source)
{
    return std::exchange(Source(), std::move(source));
}
