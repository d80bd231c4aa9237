/*
 * Takes numbers out of two kinds of device text: USB hardware ids and COM port names. Both public
 * functions first match fixed prefixes with StartsWithNoCase, then read digits at fixed positions,
 * ParseUsbHardwareId through ReadHex4. Nothing is kept between calls.
 */
#include "device/windows/usb_hardware_id.h"

#include <cctype>

namespace {

// Only the text is raised to capitals, so `prefix` must be given in capitals. Text that ends
// inside the prefix is no match.
bool StartsWithNoCase(const std::string& text, size_t at, const char* prefix)
{
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (at + i >= text.size() ||
            std::toupper(static_cast<unsigned char>(text[at + i])) != prefix[i])
            return false;
    }
    return true;
}

bool ReadHex4(const std::string& text, size_t at, uint16_t& value)
{
    if (at + 4 > text.size())
        return false;
    unsigned result = 0;
    for (size_t i = at; i < at + 4; ++i) {
        const int c = std::toupper(static_cast<unsigned char>(text[i]));
        if (c >= '0' && c <= '9')
            result = result * 16 + static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            result = result * 16 + static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
    }
    // The id ends at its four digits.
    if (at + 4 < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + 4])))
        return false;
    value = static_cast<uint16_t>(result);
    return true;
}

} // namespace

bool ParseUsbHardwareId(const std::string& id, uint16_t& vendorId, uint16_t& productId)
{
    const size_t vid = 4; // after "USB\"
    if (!StartsWithNoCase(id, 0, "USB\\") || !StartsWithNoCase(id, vid, "VID_"))
        return false;
    // "VID_" fills 4 to 7 and its digits 8 to 11, so "&PID_" starts at 12 and the product digits
    // at 17.
    const size_t pid = vid + 4 + 4;
    if (!StartsWithNoCase(id, pid, "&PID_"))
        return false;
    // Locals first: a bad product id must not leave a new vendor id behind.
    uint16_t vendor, product;
    if (!ReadHex4(id, vid + 4, vendor) || !ReadHex4(id, pid + 5, product))
        return false;
    vendorId = vendor;
    productId = product;
    return true;
}

int PortNumberFromName(const std::string& name)
{
    // Four to six characters leave one to three digits, so the number stays at or below 999.
    if (!StartsWithNoCase(name, 0, "COM") || name.size() < 4 || name.size() > 6)
        return 0;
    int number = 0;
    for (size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}
