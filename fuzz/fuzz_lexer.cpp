// The lexer over any bytes and any language definition: its runs cover the text exactly, in order,
// without empty runs or equal neighbours, and a line is coloured the same alone as in the document.

#include "Check.h"
#include "components/logic/Lexer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool isKnownClass(int tokenClass)
{
    using namespace components;
    return tokenClass == Whitespace || (tokenClass >= Symbol && tokenClass <= String) ||
           (tokenClass >= KeywordGroup0 && tokenClass <= KeywordGroup5);
}

// The class of every byte, checking the runs on the way.
std::vector<int> byteClasses(const components::Lexer& lexer, std::string_view text)
{
    const std::vector<components::TokenRun> runs = lexer.lex(text);
    std::vector<int> classes;
    classes.reserve(text.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        FUZZ_CHECK(runs[i].length > 0);
        FUZZ_CHECK(isKnownClass(runs[i].tokenClass));
        FUZZ_CHECK(i == 0 || runs[i].tokenClass != runs[i - 1].tokenClass);
        FUZZ_CHECK(classes.size() + runs[i].length <= text.size());
        classes.insert(classes.end(), runs[i].length, runs[i].tokenClass);
    }
    FUZZ_CHECK(classes.size() == text.size());
    return classes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    components::LanguageDefinition language;
    language.lineComment1 = input.ConsumeRandomLengthString(4);
    language.lineComment2 = input.ConsumeRandomLengthString(4);
    language.stringDelimiter = input.ConsumeRandomLengthString(2);
    const int entries = input.ConsumeIntegralInRange(0, 32);
    for (int i = 0; i < entries; ++i) {
        const auto group = input.ConsumeIntegralInRange<std::size_t>(0, components::KeywordGroupCount - 1);
        language.keywords[group].push_back(input.ConsumeRandomLengthString(16));
    }
    const std::string text = input.ConsumeRemainingBytesAsString();

    const components::Lexer lexer(language);
    const std::vector<int> classes = byteClasses(lexer, text);

    // Lines end after "\n", after a "\r" that no "\n" follows, and with the text.
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool lineEnd = i < text.size() && (text[i] == '\r' || text[i] == '\n');
        if (lineEnd)
            FUZZ_CHECK(classes[i] == components::Whitespace);
        if (i < text.size() && !(text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] != '\n')))
            continue;
        const std::size_t lineEndPos = i < text.size() ? i + 1 : i;
        const std::string_view line = std::string_view(text).substr(lineStart, lineEndPos - lineStart);
        const std::vector<int> alone = byteClasses(lexer, line);
        for (std::size_t k = 0; k < line.size(); ++k)
            FUZZ_CHECK(alone[k] == classes[lineStart + k]);
        lineStart = lineEndPos;
    }
    return 0;
}
