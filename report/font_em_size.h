#pragma once

class wxDC;
class wxFont;

// Makes the em of `font` `pixels` logical units high on every device context,
// whatever resolution the context reports; the platform's font system does it.
void SetFontEmPixels(wxFont& font, double pixels);
