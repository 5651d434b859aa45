#pragma once
// Windows virtual-key codes, which the editor control's key events report, and the character codes
// of typed characters. Qt's key numbers come in as plain ints, so this stays free of Qt.

namespace components {

// The codes the event handlers compare.
inline constexpr int KeyBackspace = 8;
inline constexpr int KeyTab = 9;
inline constexpr int KeyEnter = 13;
inline constexpr int KeyShift = 16;
inline constexpr int KeyControl = 17;
inline constexpr int KeyAlt = 18;
inline constexpr int KeyEscape = 27;
inline constexpr int KeySpace = 32;
inline constexpr int KeyLeft = 37;
inline constexpr int KeyDelete = 46;
inline constexpr int KeyDigit0 = 48; // the digit keys are 48 to 57, as are their characters
inline constexpr int KeyDigit9 = 57;
inline constexpr int KeyA = 65; // the letter keys are 65 to 90
inline constexpr int KeyF1 = 112;
inline constexpr int KeyF2 = 113;
inline constexpr int KeyF4 = 115;

// Shift states of a key event, or-ed together.
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;

// The key a Qt key number stands for; keypad tells a number-pad key from its main-keyboard twin.
// A symbol is reported as the US-layout key that makes it, with shifted set when that key makes it
// only with Shift ('%' is the 5 key, 53, shifted). Keys without a virtual-key code report 0.
struct VirtualKey {
    int code = 0;
    bool shifted = false;
    bool operator==(const VirtualKey&) const = default;
};
VirtualKey virtualKey(int qtKey, bool keypad);

// The character code a typed character has in the Windows-1252 code page, which the events of the
// original control report; a character that code page cannot hold reports 63 ('?').
int characterCode(char32_t character);

} // namespace components
