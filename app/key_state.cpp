#include "app/key_state.h"

#include <wx/utils.h>

namespace {

std::function<bool(wxKeyCode)>& Source()
{
    static std::function<bool(wxKeyCode)> source;
    return source;
}

} // namespace

bool IsKeyDown(wxKeyCode key)
{
    return Source() ? Source()(key) : wxGetKeyState(key);
}

void SetKeyStateSource(std::function<bool(wxKeyCode)> source)
{
    Source() = std::move(source);
}
