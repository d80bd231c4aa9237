#pragma once

// velora-cli draws pictures without a display: the toolkit is never started there,
// and the GUI font it would take from the desktop's settings cannot be asked for
// (asking aborts the process). This gives the drawing code the font GTK itself
// falls back to on a desktop without settings, "Sans 10", which is also what the
// view draws with under such a desktop (Xvfb). Call it once, before anything is
// drawn; the program itself never calls it.
void UseDefaultFontWithoutDisplay();
