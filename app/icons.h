#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>

// The 32 x 32 icons built into the program, by their resource name ("I0", "IAction",
// ...). An unknown name gives an invalid bitmap.
wxBitmap LoadIconBitmap(const char* name);
wxIcon LoadIconResource(const char* name);
