/*
 * Translates Qt key numbers to Windows virtual-key codes, and typed characters to Windows-1252
 * codes. Function keys, digits and letters are worked out by arithmetic; the remaining keys are
 * looked up in constant tables, the number pad's before the main keyboard's symbols. The two
 * functions do not depend on each other and keep no state.
 */
#include "components/logic/KeyCodes.h"

#include <array>

namespace components {
namespace {

// Qt's key numbers (the values of Qt::Key) for the keys that have no character of their own.
enum QtKey : int {
    // A name without a value is one more than the name before it, so QtClear is 0x0100000B. A name
    // inserted in the middle of a run shifts the ones after it.
    QtEscape = 0x01000000,
    QtTab,
    QtBacktab,
    QtBackspace,
    QtReturn,
    QtEnter,
    QtInsert,
    QtDelete,
    QtPause,
    QtPrint,
    QtSysReq,
    QtClear,
    QtHome = 0x01000010,
    QtEnd,
    QtLeft,
    QtUp,
    QtRight,
    QtDown,
    QtPageUp,
    QtPageDown,
    QtShift = 0x01000020,
    QtControl,
    QtMeta,
    QtAlt,
    QtCapsLock,
    QtNumLock,
    QtScrollLock,
    QtF1 = 0x01000030,
    QtF24 = 0x01000047,
    QtSuperL = 0x01000053,
    QtSuperR,
    QtMenu,
    QtHelp = 0x01000058,
    QtAltGr = 0x01001103,
};

struct KeyEntry {
    int qtKey;
    int code;
};

constexpr KeyEntry NamedKeys[] = {
    {QtBackspace, 8}, {QtTab, 9},          {QtBacktab, 9},   {QtClear, 12},  {QtReturn, 13}, {QtEnter, 13},
    {QtShift, 16},    {QtControl, 17},     {QtAlt, 18},      {QtAltGr, 18},  {QtPause, 19},  {QtCapsLock, 20},
    {QtEscape, 27},   {QtPageUp, 33},      {QtPageDown, 34}, {QtEnd, 35},    {QtHome, 36},   {QtLeft, 37},
    {QtUp, 38},       {QtRight, 39},       {QtDown, 40},     {QtPrint, 44},  {QtSysReq, 44}, {QtInsert, 45},
    {QtDelete, 46},   {QtHelp, 47},        {QtMeta, 91},     {QtSuperL, 91}, {QtSuperR, 92}, {QtMenu, 93},
    {QtNumLock, 144}, {QtScrollLock, 145},
};

// The US-layout key of each printable ASCII character that is no letter or digit, and whether it
// takes Shift.
struct SymbolEntry {
    char character;
    int code;
    bool shifted;
};

constexpr SymbolEntry Symbols[] = {
    {' ', 32, false}, {')', 48, true},    {'!', 49, true},  {'@', 50, true},    {'#', 51, true},  {'$', 52, true},
    {'%', 53, true},  {'^', 54, true},    {'&', 55, true},  {'*', 56, true},    {'(', 57, true},  {';', 186, false},
    {':', 186, true}, {'=', 187, false},  {'+', 187, true}, {',', 188, false},  {'<', 188, true}, {'-', 189, false},
    {'_', 189, true}, {'.', 190, false},  {'>', 190, true}, {'/', 191, false},  {'?', 191, true}, {'`', 192, false},
    {'~', 192, true}, {'[', 219, false},  {'{', 219, true}, {'\\', 220, false}, {'|', 220, true}, {']', 221, false},
    {'}', 221, true}, {'\'', 222, false}, {'"', 222, true},
};

// The number pad's own keys; its navigation keys (with Num Lock off) are the ordinary ones.
constexpr KeyEntry KeypadSymbols[] = {
    {'*', 106}, {'+', 107}, {'-', 109}, {'.', 110}, {',', 110}, {'/', 111},
};

// Windows-1252 bytes 0x80 to 0x9F: the characters they stand for (0 where the byte is undefined).
constexpr std::array<char32_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

VirtualKey virtualKey(int qtKey, bool keypad)
{
    // Both numberings run without gaps here: QtF24 lies 23 above QtF1 and gives 112 + 23 = 135.
    if (qtKey >= QtF1 && qtKey <= QtF24)
        return {KeyF1 + (qtKey - QtF1), false};
    // '5' (53) reports 53 from the main keyboard and 96 + 5 = 101 from the number pad.
    if (qtKey >= '0' && qtKey <= '9')
        return {keypad ? 96 + (qtKey - '0') : qtKey, false};
    if (qtKey >= 'A' && qtKey <= 'Z')
        return {qtKey, false};
    if (qtKey >= 'a' && qtKey <= 'z')
        return {qtKey - 'a' + 'A', false};
    // This has to precede the NamedKeys search, which would report the Tab key without Shift.
    if (qtKey == QtBacktab)
        return {KeyTab, true};
    // '/' on the pad gives 111 here instead of 191. A pad key that this table lacks, such as
    // Enter, goes on to the tables below.
    if (keypad)
        for (const KeyEntry& entry : KeypadSymbols)
            if (entry.qtKey == qtKey)
                return {entry.code, false};
    for (const SymbolEntry& entry : Symbols)
        if (entry.character == qtKey)
            return {entry.code, entry.shifted};
    for (const KeyEntry& entry : NamedKeys)
        if (entry.qtKey == qtKey)
            return {entry.code, false};
    return {};
}

int characterCode(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return int(character);
    // The byte is 0x80 plus the index: U+2019 stands at index 18 and gives 0x92, or 146. The code
    // points 0x80 to 0x9F are not in the table themselves, so they end as '?'.
    for (std::size_t i = 0; i < Cp1252High.size(); ++i)
        if (Cp1252High[i] != 0 && Cp1252High[i] == character)
            return int(0x80 + i);
    return '?';
}

} // namespace components
