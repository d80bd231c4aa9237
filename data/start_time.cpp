#include "data/start_time.h"

namespace {

int LeadingNumber(const char* text, size_t size, size_t at, size_t width)
{
    int value = 0;
    for (size_t i = at; i < at + width && i < size; ++i) {
        if (text[i] < '0' || text[i] > '9')
            break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

int StartSecondsOfDay(const char* startTime, size_t size)
{
    return LeadingNumber(startTime, size, 9, 2) * 3600 +
           LeadingNumber(startTime, size, 12, 2) * 60 + LeadingNumber(startTime, size, 15, 2);
}
