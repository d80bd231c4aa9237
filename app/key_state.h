#pragma once

#include "data/scoped_override.h"

#include <functional>

#include <wx/defs.h>

using KeyStateSource = std::function<bool(wxKeyCode)>;

// Whether a key is held at this moment. The frame asks the keyboard, not the mouse
// event, for Shift and Ctrl; tests stand in for the keyboard.
bool IsKeyDown(wxKeyCode key);
// An empty source restores the keyboard. Returns the source it replaced.
KeyStateSource SetKeyStateSource(KeyStateSource source);

// The keyboard replaced for the guard's lifetime.
using ScopedKeyStateSource = ScopedOverride<KeyStateSource, &SetKeyStateSource>;
