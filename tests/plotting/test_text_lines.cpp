/*
 * Checks how a text is broken into lines for a given width. A measuring function that charges ten
 * units for each character stands in for a real font, so a width of 120 means twelve characters
 * and the results do not depend on installed fonts.
 */
#include "plotting/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ten units a character.
int TenPerChar(const wxString& text)
{
    return 10 * static_cast<int>(text.length());
}

std::vector<std::string> Lines(const wxString& text, int width)
{
    std::vector<std::string> lines;
    for (const wxString& line : BreakIntoLines(text, width, TenPerChar))
        lines.push_back(line.ToStdString());
    return lines;
}

} // namespace

TEST(BreakIntoLines, FitsEveryLineIntoTheWidth)
{
    struct Case
    {
        const char* why;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: "was refitted" is 12 characters, or 120 units. "\r\n"
    // counts as one break, so the "\n" after it leaves an empty line.
    const Case cases[] = {
        {"a text that fits stays one line", "Woke twice", 100, {"Woke twice"}},
        {"nothing gives no lines", "", 100, {}},
        {"broken between words, the space at the break dropped",
         "the sensor was refitted at three",
         120,
         {"the sensor", "was refitted", "at three"}},
        {"a word wider than a line is broken between characters",
         "desaturations",
         50,
         {"desat", "urati", "ons"}},
        {"the text's own line breaks are kept, an empty line too",
         "first\r\n\nthird",
         100,
         {"first", "", "third"}},
        {"a line too narrow for one character still takes one", "abc", 5, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}
