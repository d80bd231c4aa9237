#include "data/start_time.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StartTime, SecondsOfDayFromTheStartText)
{
    struct Case
    {
        const char* why;
        const char* text;
        int seconds;
    };
    const Case cases[] = {
        {"a full start text", "03/05/24 13:05:27", 47127},
        {"midnight", "03/05/24 00:00:00", 0},
        {"the last second of the day", "12/31/99 23:59:59", 86399},
        {"a part with one leading digit", "03/05/24 7x:30:00", 7 * 3600 + 30 * 60},
        {"a part without digits counts 0", "03/05/24 ab:30:15", 30 * 60 + 15},
        {"a text that ends early", "03/05/24 12:3", 12 * 3600 + 3 * 60},
        {"an empty field", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        char field[32] = {};
        std::strncpy(field, c.text, sizeof field - 1);
        EXPECT_EQ(StartSecondsOfDay(field, sizeof field), c.seconds);
    }
}

TEST(StartTime, NeverReadsPastTheField)
{
    const char field[11] = {'0', '3', '/', '0', '5', '/', '2', '4', ' ', '1', '2'};
    EXPECT_EQ(StartSecondsOfDay(field, sizeof field), 12 * 3600);
}
