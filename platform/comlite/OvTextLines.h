#pragma once
// The lines of a wide text, split at '\n' (a '\r' before it dropped): the text
// drawers of both renderers measure and place text line by line.
#include <vector>

struct OvTextLine {
    const wchar_t* begin;
    int length;
};

// The lines of the first `count` characters of text; one empty line for none.
inline std::vector<OvTextLine> OvSplitTextLines(const wchar_t* text, int count)
{
    std::vector<OvTextLine> lines;
    int start = 0;
    for (int i = 0; i <= count; ++i) {
        if (i == count || text[i] == L'\n') {
            int end = i;
            if (end > start && text[end - 1] == L'\r')
                --end;
            lines.push_back({text + start, end - start});
            start = i + 1;
        }
    }
    return lines;
}
