/*
 * Wraps text greedily: the text is cut at its line breaks, and each paragraph is then filled word
 * by word, measuring the whole candidate line each time. All paragraphs append to one shared list
 * of lines.
 */
#include "plotting/text_lines.h"

namespace {

using Measure = std::function<int(const wxString&)>;

// How many characters of `word` fit `width`: at least one, so that every line
// takes something.
size_t FittingStart(const wxString& word, int width, const Measure& measure)
{
    size_t n = 1;
    // Stops at the first prefix that is too wide; the first character is taken unmeasured, which
    // guarantees progress in BreakParagraph.
    while (n < word.length() && measure(word.Left(n + 1)) <= width)
        ++n;
    return n;
}

void BreakParagraph(const wxString& paragraph, int width, const Measure& measure,
                    std::vector<wxString>& lines)
{
    const size_t count = lines.size();
    const size_t n = paragraph.length();
    wxString line;
    size_t i = 0;
    while (i < n) {
        size_t start = i;
        while (start < n && paragraph[start] == ' ')
            ++start;
        if (start == n)
            break;
        size_t end = start;
        while (end < n && paragraph[end] != ' ')
            ++end;
        const wxString word = paragraph.Mid(start, end - start);
        // Starting at i rather than start keeps the original spaces between two words.
        const wxString longer = line.empty() ? word : line + paragraph.Mid(i, end - i);
        if (measure(longer) <= width) {
            line = longer;
            i = end;
        } else if (!line.empty()) {
            lines.push_back(line);
            line.clear();
            // The word is tried again on an empty line, without the spaces before it.
            i = start;
        } else {
            const size_t fits = FittingStart(word, width, measure);
            lines.push_back(word.Left(fits));
            i = start + fits;
        }
    }
    // An empty or all-space paragraph still gives one empty line, so "a\n\nb" gives three.
    if (!line.empty() || lines.size() == count)
        lines.push_back(line);
}

} // namespace

std::vector<wxString> BreakIntoLines(const wxString& text, int width, const Measure& measure)
{
    std::vector<wxString> lines;
    if (text.empty())
        return lines;
    wxString rest = text;
    // This pair goes first; otherwise "\r\n" would become two line breaks.
    rest.Replace("\r\n", "\n");
    rest.Replace("\r", "\n");
    size_t from = 0;
    while (true) {
        const size_t end = rest.find('\n', from);
        BreakParagraph(rest.Mid(from, end == wxString::npos ? wxString::npos : end - from), width,
                       measure, lines);
        if (end == wxString::npos)
            break;
        from = end + 1;
    }
    return lines;
}
