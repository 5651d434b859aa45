// Virtual-key and character codes of the editor control's key events.
#include "components/logic/KeyCodes.h"
#include "components/SourceView.h"

#include <Qsci/qsciscintilla.h>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace components;

namespace {

// virtualKey() turns a Qt key and the keypad flag into a Windows code, plus a mark saying that the
// character needs Shift on a US keyboard. Letters and digits keep their ASCII codes, and function
// keys count up from F1 at 112, so F24 is 112 + 23 = 135.
TEST(KeyCodesTest, MapsQtKeysToVirtualKeys)
{
    // The keypad flag is part of the input because Qt uses one key value for both places. Key_Plus
    // gives 107 on the number pad, but 187 with Shift on the main keys; Key_Asterisk gives 106 or,
    // as a shifted 8, 56.
    const struct {
        int qtKey;
        bool keypad;
        VirtualKey expected;
    } cases[] = {
        {Qt::Key_A, false, {65, false}},
        {Qt::Key_Z, false, {90, false}},
        {Qt::Key_0, false, {48, false}},
        {Qt::Key_9, false, {57, false}},
        {Qt::Key_F1, false, {112, false}},
        {Qt::Key_F2, false, {113, false}},
        {Qt::Key_F12, false, {123, false}},
        {Qt::Key_F24, false, {135, false}},
        {Qt::Key_Backspace, false, {8, false}},
        {Qt::Key_Tab, false, {9, false}},
        {Qt::Key_Backtab, false, {9, true}},
        {Qt::Key_Return, false, {13, false}},
        {Qt::Key_Enter, true, {13, false}},
        {Qt::Key_Escape, false, {27, false}},
        {Qt::Key_Space, false, {32, false}},
        {Qt::Key_PageUp, false, {33, false}},
        {Qt::Key_PageDown, false, {34, false}},
        {Qt::Key_End, false, {35, false}},
        {Qt::Key_Home, true, {36, false}},
        {Qt::Key_Left, false, {37, false}},
        {Qt::Key_Up, false, {38, false}},
        {Qt::Key_Right, false, {39, false}},
        {Qt::Key_Down, false, {40, false}},
        {Qt::Key_Insert, false, {45, false}},
        {Qt::Key_Delete, false, {46, false}},
        {Qt::Key_Clear, true, {12, false}},
        {Qt::Key_Shift, false, {16, false}},
        {Qt::Key_Control, false, {17, false}},
        {Qt::Key_Alt, false, {18, false}},
        {Qt::Key_Pause, false, {19, false}},
        {Qt::Key_CapsLock, false, {20, false}},
        {Qt::Key_Print, false, {44, false}},
        {Qt::Key_Super_L, false, {91, false}},
        {Qt::Key_Menu, false, {93, false}},
        {Qt::Key_NumLock, false, {144, false}},
        {Qt::Key_ScrollLock, false, {145, false}},
        // The number pad's keys have codes of their own.
        {Qt::Key_0, true, {96, false}},
        {Qt::Key_9, true, {105, false}},
        {Qt::Key_Asterisk, true, {106, false}},
        {Qt::Key_Plus, true, {107, false}},
        {Qt::Key_Minus, true, {109, false}},
        {Qt::Key_Period, true, {110, false}},
        {Qt::Key_Slash, true, {111, false}},
        // Punctuation: the US-layout key that makes it, shifted where Shift is needed.
        {Qt::Key_Period, false, {190, false}},
        {Qt::Key_Greater, false, {190, true}},
        {Qt::Key_Comma, false, {188, false}},
        {Qt::Key_Less, false, {188, true}},
        {Qt::Key_Semicolon, false, {186, false}},
        {Qt::Key_Colon, false, {186, true}},
        {Qt::Key_Equal, false, {187, false}},
        {Qt::Key_Plus, false, {187, true}},
        {Qt::Key_Minus, false, {189, false}},
        {Qt::Key_Underscore, false, {189, true}},
        {Qt::Key_Slash, false, {191, false}},
        {Qt::Key_Question, false, {191, true}},
        {Qt::Key_QuoteLeft, false, {192, false}},
        {Qt::Key_AsciiTilde, false, {192, true}},
        {Qt::Key_BracketLeft, false, {219, false}},
        {Qt::Key_BraceLeft, false, {219, true}},
        {Qt::Key_Backslash, false, {220, false}},
        {Qt::Key_Bar, false, {220, true}},
        {Qt::Key_BracketRight, false, {221, false}},
        {Qt::Key_BraceRight, false, {221, true}},
        {Qt::Key_Apostrophe, false, {222, false}},
        {Qt::Key_QuoteDbl, false, {222, true}},
        // Shifted digits are their digit key.
        {Qt::Key_Exclam, false, {49, true}},
        {Qt::Key_At, false, {50, true}},
        {Qt::Key_NumberSign, false, {51, true}},
        {Qt::Key_Dollar, false, {52, true}},
        {Qt::Key_Percent, false, {53, true}},
        {Qt::Key_AsciiCircum, false, {54, true}},
        {Qt::Key_Ampersand, false, {55, true}},
        {Qt::Key_Asterisk, false, {56, true}},
        {Qt::Key_ParenLeft, false, {57, true}},
        {Qt::Key_ParenRight, false, {48, true}},
        // No virtual-key code.
        {Qt::Key_Eacute, false, {0, false}},
        {Qt::Key_VolumeUp, false, {0, false}},
        {Qt::Key_unknown, false, {0, false}},
        {0, false, {0, false}},
    };
    for (const auto& c : cases) {
        // Names the failing row by its key value in hex, since the checks below would otherwise
        // show only the codes.
        SCOPED_TRACE(testing::Message() << std::hex << c.qtKey << (c.keypad ? " keypad" : ""));
        const VirtualKey key = virtualKey(c.qtKey, c.keypad);
        EXPECT_EQ(key.code, c.expected.code);
        EXPECT_EQ(key.shifted, c.expected.shifted);
    }
}

// Characters up to 126 and from 160 to 255 keep their own number here, so U+00E9 is 233. The range
// between is where Windows-1252 differs: the euro sign is 128. A character with no place in the
// table gives 63, a question mark, and that includes U+0080, whose number belongs to the euro.
TEST(KeyCodesTest, CharacterCodesAreWindows1252)
{
    // char32_t holds a whole code point, so U+1F600 can be passed as one value without being split
    // into surrogates.
    const struct {
        char32_t character;
        int code;
    } cases[] = {
        {U'\b', 8},       {U'\r', 13},      {U'0', 48},       {U'9', 57},          {U'A', 65},       {U'a', 97},
        {U'~', 126},      {U'\u00e9', 233}, {U'\u00a0', 160}, {U'\u00ff', 255},    {U'\u20ac', 128}, {U'\u2019', 146},
        {U'\u0178', 159}, {U'\u0080', 63},  {U'\u0100', 63},  {U'\U0001F600', 63},
    };
    for (const auto& c : cases)
        EXPECT_EQ(characterCode(c.character), c.code) << std::hex << std::uint32_t(c.character);
}

// Keys typed into the control arrive as the codes its handlers compare.
TEST(KeyCodesTest, TypedKeysReportVirtualKeys)
{
    // The view is never shown; the key events are sent straight to its editor.
    SourceView view;
    QList<QList<int>> keys;
    QObject::connect(&view, &SourceView::keyDown, &view, [&](int key, int shift) {
        // QTest sends Shift as a key press of its own before a key clicked with the Shift
        // modifier. Modifier keys are left out so that the list holds one entry for each key
        // typed.
        if (key != KeyShift && key != KeyControl && key != KeyAlt)
            keys.append({key, shift});
    });
    QTest::keyClick(view.editor(), '.');
    // No modifier is passed, yet the handler is expected to see Shift: the percent sign is
    // reported as the 5 key, 53, with ShiftMask.
    QTest::keyClick(view.editor(), '%');
    QTest::keyClick(view.editor(), Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(view.editor(), Qt::Key_Return);
    QTest::keyClick(view.editor(), Qt::Key_Enter, Qt::KeypadModifier);
    // The number pad's digits start at 96, so this 5 arrives as 96 + 5 = 101 and not as 53.
    QTest::keyClick(view.editor(), Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(view.editor(), Qt::Key_Escape);
    EXPECT_EQ(
        keys,
        (QList<QList<int>>{
            {190, 0}, {53, ShiftMask}, {KeyF2, ShiftMask}, {KeyEnter, 0}, {KeyEnter, 0}, {101, 0}, {KeyEscape, 0}}));
    EXPECT_EQ(view.document().getLine(0), ".%");
}

} // namespace
