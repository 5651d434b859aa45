// The outline of a 100,000-line program read from its text, as the outline panel reads it once
// the user stops typing: the median of several reads.
#include "editor/logic/Outline.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// Builds the program text once from a ten-line pattern, so making it stays out of the timing, then
// outlines that same text nine times over. Sorting the times puts the median at index 4 and the
// best at index 0; the entry count printed is the last read's.
int main()
{
    std::string text;
    const char* block[] = {"count%d VAR BYTE\n",
                           "limit%d CON 100 ' a limit\n",
                           "loop%d:\n",
                           "    GOSUB show%d\n",
                           "    HSEROUT [\"n=\", DEC count%d]\n",
                           "show%d:\n",
                           "    RETURN\n",
                           "    IF count%d > limit%d THEN loop%d\n",
                           "DEFINE OPT%d 1\n",
                           "led%d VAR PORTB.0\n"};
    char line[128];
    for (int i = 0; i < 100000; ++i) {
        // A pattern line uses up to three numbers, all equal, and snprintf ignores the spare ones:
        // i = 57 picks block[7] and gives "IF count5 > limit5 THEN loop5".
        std::snprintf(line, sizeof line, block[i % 10], i / 10, i / 10, i / 10);
        text += line;
    }
    std::vector<double> ms;
    std::size_t entries = 0;
    for (int run = 0; run < 9; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        entries = editor::outlineOf(text).size();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("outline of 100000 lines (%zu bytes): %zu entries, median %.1f ms, best %.1f ms\n", text.size(),
                entries, ms[ms.size() / 2], ms.front());
}
