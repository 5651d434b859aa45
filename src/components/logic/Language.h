#pragma once
// A colour-coding language as the editor control knows it, and the token classes it colours.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace components {

// Token classes. The classes with a colour setting are Symbol, Number, Special, Comment, String and
// the six keyword groups; the others keep the control's own colours.
enum TokenClass : int {
    Whitespace = 0, // blanks, tabs and line ends
    Text = 1,       // unused by the lexer; the control's default text
    Symbol = 2,     // words that are no keyword: labels, variables, register names
    Number = 3,     // 12, $FF, %1010, 1.5
    Operator = 4,   // punctuation and operators: = + - * / < > , : ( ) [ ] { } . &
    Special = 5,    // any other character: @ # \ ~ ! ? ` and bytes outside ASCII
    Comment = 6,    // from a line-comment start to the end of the line
    String = 7,     // from the string delimiter to the next one, or to the end of the line
    Unused8 = 8,
    Unused9 = 9,
    KeywordGroup0 = 10, // keyword group n is class 10 + n
    KeywordGroup5 = 15,
};
inline constexpr int TokenClassCount = 16;
inline constexpr int KeywordGroupCount = 6;

// Keyword words are matched without regard to letter case (ASCII). An entry may hold blanks
// ("ADC_SAMPLEUS 50"): it then matches that phrase, with the blanks as written, at a word start.
struct LanguageDefinition {
    std::string lineComment1;    // first line-comment start, e.g. "'"
    std::string lineComment2;    // second line-comment start (SLCommentStart2), e.g. ";"
    std::string stringDelimiter; // e.g. "\""
    std::array<std::vector<std::string>, KeywordGroupCount> keywords;
};

// A 32-bit colour value: red in the low byte, then green, then blue. With the top bit set the low
// byte is a Windows system colour index (5 window background, 13 highlight, 14 highlight text ...).
using ColorValue = std::int32_t;
inline constexpr bool isSystemColor(ColorValue v)
{
    return v < 0;
}
inline constexpr ColorValue systemColor(int index)
{
    return static_cast<ColorValue>(0x80000000u | unsigned(index & 0xFF));
}
inline constexpr ColorValue rgbColor(int r, int g, int b)
{
    return ColorValue(r | (g << 8) | (b << 16));
}

} // namespace components
