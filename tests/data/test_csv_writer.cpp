/*
 * Builds rows with CsvLine, which quotes a field where its content asks for it, and with a
 * CsvWriter set to quote every field and end rows with CR LF, then compares the text exactly. A
 * writer adds to the string it was given, so consecutive Field and EndRow calls grow one text.
 */
#include "data/csv_writer.h"

#include <gtest/gtest.h>

TEST(CsvWriter, QuotesAsTheTableAsks)
{
    struct Case
    {
        const char* why;
        std::vector<std::string> fields;
        const char* whereNeeded;
        const char* always;
    };
    const Case cases[] = {
        {"plain fields stay bare unless every field is quoted", {"file", "ok"}, "file,ok\n",
         "\"file\",\"ok\"\r\n"},
        {"a comma inside a field", {"a,b", "c"}, "\"a,b\",c\n", "\"a,b\",\"c\"\r\n"},
        {"a quote is doubled", {"say \"hi\""}, "\"say \"\"hi\"\"\"\n", "\"say \"\"hi\"\"\"\r\n"},
        {"line ends inside a field", {"one\ntwo", "cr\r"}, "\"one\ntwo\",\"cr\r\"\n",
         "\"one\ntwo\",\"cr\r\"\r\n"},
        {"empty fields keep their places", {"", "x", ""}, ",x,\n", "\"\",\"x\",\"\"\r\n"},
        {"a row without fields is a line end", {}, "\n", "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CsvLine(c.fields), c.whereNeeded);
        std::string out;
        CsvWriter(out, CsvQuoting::Always, "\r\n").Row(c.fields);
        EXPECT_EQ(out, c.always);
    }
}

TEST(CsvWriter, NumbersAndRowsFollowOneAnother)
{
    // Starts non-empty to show that the writer appends behind existing text and does not clear it.
    std::string out = "kept\n";
    CsvWriter csv(out, CsvQuoting::Always, "\r\n");
    csv.Field(0);
    // Written as a subtraction because 2147483648 does not fit an int; the literal -2147483648
    // would have a wider type.
    csv.Field(-2147483647 - 1);
    csv.EndRow();
    csv.Field(255);
    csv.EndRow();
    EXPECT_EQ(out, "kept\n\"0\",\"-2147483648\"\r\n\"255\"\r\n");

    std::string bare;
    CsvWriter plain(bare, CsvQuoting::WhereNeeded, "\n");
    plain.Field(127);
    plain.Field("x");
    plain.EndRow();
    EXPECT_EQ(bare, "127,x\n");
}
