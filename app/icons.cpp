/*
 * Turns PNG data embedded in the program into wx bitmaps and icons, with an invalid object as the
 * answer to an unknown name or undecodable data.
 */
#include "app/icons.h"

#include "resources/embedded_resources.h"

#include <wx/image.h>
#include <wx/mstream.h>

wxBitmap LoadIconBitmap(const char* name)
{
    const EmbeddedResource* resource = FindEmbeddedResource(name);
    if (resource == nullptr)
        return wxBitmap();
    // Registered once, on first need; PNG decoding fails without it.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(resource->data, resource->size);
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxIcon LoadIconResource(const char* name)
{
    wxIcon icon;
    wxBitmap bitmap = LoadIconBitmap(name);
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}
