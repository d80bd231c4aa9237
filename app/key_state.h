#pragma once

#include <functional>

#include <wx/defs.h>

// Whether a key is held at this moment. The frame asks the keyboard, not the mouse
// event, for Shift and Ctrl; tests stand in for the keyboard.
bool IsKeyDown(wxKeyCode key);
void SetKeyStateSource(std::function<bool(wxKeyCode)> source);
