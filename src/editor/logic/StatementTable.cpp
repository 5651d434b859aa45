/*
 * Holds the built-in statement texts of two BASIC dialects and copies one set into a catalogue
 * owned by the caller. InitPBPCodes chooses the dialect: PicBasic Pro rows are copied straight
 * from their table, while PicBasic rows either bring their own texts or borrow a Pro row by its
 * number. The tables themselves are constant, so switching dialect means filling the same
 * catalogue again. findStatement searches whatever the catalogue holds at that moment, so the
 * catalogue has to be filled before a lookup can find anything.
 */
#include "editor/logic/StatementTable.h"

#include <algorithm>
#include <cstddef>

namespace editor {

namespace {

// Holds bare pointers to string literals, which live as long as the program; toRow turns them into
// a catalogue row.
struct Row {
    // Looked up without regard to letter case, but handed on with the case written here, which is
    // also how the reserved word list shows it.
    const char* keyword;
    // May be empty, as for EndAsm. Braces mark optional parts.
    const char* syntax;
    // May be empty, as for VAR. findStatement still finds such a row, so a found statement does
    // not mean there is a text to show.
    const char* description;
};

// The order is part of the data. picBasicRows refers to these rows by number, counted from 1, so a
// row put in or moved here shifts each reference behind it; new rows belong at the end, with
// StatementRows raised to match. "@" has to stay first, because holdsOtherDialect tells the
// dialect by it. A table shorter than StatementRows would compile, but leave null pointers in the
// last rows.
const Row proRows[StatementRows] = {
    {"@", "@ Assembly Statement", "Insert One Line of Assembly Code"},
    {"Asm", "ASM", "Begin Assembly Language Code Section"},
    {"EndAsm", "", "End Assembly Language Code Section"},
    {"Branch", "BRANCH Index,[Label{,Label...}]", "Branch to a different label based on index value."},
    {"BranchL", "BRANCHL Index,[Label{,Label...}]", "Branch to a different label based on index value (Long BRANCH)."},
    {"Button", "BUTTON Pin,Down,Delay,Rate,BVar,Action,Label", "Debounce and auto-repeat input on specified pin."},
    {"Call", "CALL Label", "CALL assembly language subroutine."},
    {"Clear", "CLEAR", "Zero all variables."},
    {"Count", "COUNT Pin,Period,Var", "Count number of pulses on pin."},
    {"Data", "DATA {@Location,}Constant{,Constant...}", "Define initial contents of on-chip EEPROM."},
    {"Debug", "DEBUG Item{,Item...}", "Asynchronus serial output to fixed pin and baud."},
    {"Disable", "DISABLE", "Disable ON INTERRUPT processing."},
    {"DTMFOut", "DTMFOUT Pin,{Onms,Offms,}[Tone{,Tone...}]", "Produce touch-tones on a pin."},
    {"EEPROM", "EEPROM {Location,}[Constant{,Constant...}]", "Define initial contents of on-chip EEPROM."},
    {"Enable", "ENABLE", "Enable ON INTERRUPT processing."},
    {"End", "END", "Stop execution and enter low power mode."},
    {"For", "FOR Count = Start TO End {STEP {-} Inc}", "Repeatedly execute statements."},
    {"FreqOut", "FREQOUT pin,Onms,Frequency1{,Frequency2}", "Produce up to 2 frequencies on a pin."},
    {"GoSub", "GOSUB Label", "Call BASIC subroutine at specified label."},
    {"GoTo", "GOTO Label", "Continue execution at specified label."},
    {"High", "HIGH Pin", "Make pin output high."},
    {"HSerin", "HSERIN {ParityLabel,}{Timeout,Label,}[Item{,...}]", "Hardware asynchronous serial input."},
    {"HSerout", "HSEROUT [Item{,Item...}]", "Hardware asynchronous serial ouput."},
    {"I2CRead", "I2CREAD DataPin,ClockPin,Control,{Address,}[Var{,Var...}]{,Label}", "Read byte from I2C device."},
    {"I2CWrite", "I2CWRITE DataPin,ClockPin,Control,{Address,}[Value{,Value...}]{,Label}", "Write byte to I2C device."},
    {"IF", "IF Comp {AND/OR Comp...} THEN Label", "Coditionally execute statements."},
    {"Then", "IF Comp {AND/OR Comp...} THEN Label", "Coditionally execute statements."},
    {"Else", "ELSE", "Coditionally execute statements."},
    {"EndIF", "ENDIF", "End IF statement."},
    {"Input", "INPUT Pin", "Make pin an input."},
    {"LET", "{LET} Var = Value", "Assign result of an expression to a variable."},
    {"LCDOut", "LCDOUT Item{,Item...}", "Display characters on LCD."},
    {"LookDown", "LOOKDOWN Search,[Constant{,Constant...}],Var", "Search constant table for value."},
    {"LookDown2", "LOOKDOWN2 Search,{Test}[Value{,Value...}],Var", "Search constant/variable table for value."},
    {"LookUp", "LOOKUP Index,[Constant{,Constant...}],Var", "Fetch constant value from table."},
    {"LookUp2", "LOOKUP2 Index,[Value{,Value...}],Var", "Fetch constant/variable value from table."},
    {"Low", "LOW Pin", "Make pin output low."},
    {"NAP", "NAP Period", "Power down processor for short period of time."},
    {"INTERRUPT", "ON INTERRUPT GOTO Label", "Execute BASIC subroutine on an interrupt."},
    {"Output", "OUTPUT Pin", "Make pin an output."},
    {"Pause", "PAUSE Period", "Delay (1mSec resolution)."},
    {"PauseUs", "PAUSEUS Period", "Delay (1uSec resolution)."},
    {"Peek", "PEEK Address,Var", "Read byte from register."},
    {"Poke", "POKE Address,Value", "Write byte to register."},
    {"Pot", "POT Pin,Scale,Var", "Read potentiometer on specified pin."},
    {"PulsIn", "PULSIN Pin,State,Var", "Measure pulse width on a pin."},
    {"PulsOut", "PULSOUT Pin,Period", "Generate pulse to a pin."},
    {"PWM", "PWM Pin,Duty,Cycle", "Output pulse width modulated pulse train to pin."},
    {"Random", "RANDOM Var", "Generate pseudo-random number."},
    {"RCTime", "RCTIME Pin,State,Var", "Measure pulse width on a pin."},
    {"Read", "READ Address,Var", "Read byte from on-chip EEPROM."},
    {"Resume", "RESUME {Label}", "Continue execution after interrupt handling."},
    {"Return", "RETURN", "Continue at statement following last GOSUB."},
    {"Reverse", "REVERSE Pin", "Make output pin an input or an input pin an output."},
    {"SerIn", "SERIN Pin,Mode,{Timeout,Label,}{[Qual...],}{Item...}", "Asynchronous Serial input (BS1 Style)."},
    {"SerIn2", "SERIN2 DataPin{\\FlowPin},Mode,{ParityLabel,}{Timeout,Label,}[Item...]",
     "Asynchronous serial input (BS2 style)."},
    {"SerOut", "SEROUT Pin,Mode,[Item{,Item...}]", "Asynchronous serial output (BS1 style)."},
    {"SerOut2", "SEROUT2 DataPin,{\\FlowPin},Mode,{Pace,}{Timeout,Label,}[Item...]",
     "Asynchronous serial output (BS2 style)."},
    {"ShiftIn", "SHIFTIN DataPin,ClockPin,Mode,[Var{\\Bits}...]", "Synchronous serial input."},
    {"ShiftOut", "SHIFTOUT DataPin,ClockPin,Mode,[Var{\\Bits}...]", "Synchronous serial output."},
    {"Sleep", "SLEEP Period", "Power down processor for a period of time."},
    {"Sound", "SOUND Pin,[Note,Duration{,Note,Duration...}]", "Generate tone or white-nose on specified pin."},
    {"Stop", "STOP", "Stop program execution."},
    {"Swap", "SWAP Var,Var", "Exchange the values of two variables."},
    {"Toggle", "TOGGLE Pin", "Make pin an output and toggle state."},
    {"While", "WHILE Condition", "Execute statements while condition is true."},
    {"Wend", "WEND", "Execute statements while condition is true."},
    {"Write", "WRITE Address,Value", "Write byte to on-chip EEPROM."},
    {"XIN", "XIN DataPin,ZeroPin,{Timeout,Label,}[var{,...}]", "X-10 input."},
    {"XOUT", "XOUT DataPin,ZeroPin,[HouseCode\\KeyCode{\\Repeate}{....}]", "X-10 output."},
    {"VAR", "Label VAR Size", ""},
    {"CON", "Label CON Constant", ""},
    {"AND", "AND", ""},
    {"INCLUDE", "INCLUDE \"Filename\"", ""},
    {"Next", "NEXT {Count}", ""},
    {"ADCIN", "ADCIN Channel,Variable", "Read A/D Channel x"},
    {"LCDIN", "LCDIN {address,}[variable{,...}]", "Read LCD RAM."},
    {"ClearWDT", "ClearWDT", "Clear Watchdog Timer."},
    {"DebugIn", "DEBUGIN {Timeout, Label,}[Item{,Item...}]", ""},
    {"Div32", "", ""},
    {"HPwm", "", ""},
    {"OWIn", "", ""},
    {"OWOut", "", ""},
    {"Select", "", ""},
    {"Case", "", ""},
    {"Is", "", ""},
    {"USBInit", "", ""},
    {"USBIn", "", ""},
    {"USBOut", "", ""},
    {"ON", "", ""},
    {"ReadCode", "", "Read the word-sized code at location Address into Var"},
    {"WriteCode", "", "Write the word-sized Value to the code space at location Address."},
    {"PeakCode", "", ""},
    {"PokeCode", "", ""},
    {"EraseCode", "", ""},
    {"TO", "", ""},
    {"STEP", "", ""},
};

// A PicBasic row either has texts of its own or, with proRow set, takes the three texts of that
// PicBasic Pro row.
struct PicBasicRow {
    // Used only when proRow is 0. Otherwise the catalogue gets the keyword of the Pro row, and the
    // one here just shows the reader which statement is meant, so the two should agree.
    const char* keyword;
    // Counted from 1, which leaves 0 free to mean that this row has its own texts.
    int proRow = 0;
    // The empty defaults here and below let a borrowing row be written as keyword and number
    // alone.
    const char* syntax = "";
    const char* description = "";
};

// Must match the number of rows written below and stay within StatementRows. Catalogue rows from
// this index on are emptied for PicBasic.
constexpr int PicBasicRows = 40;

// {"Button", 6} takes proRows[5] and {"Next", 75} takes proRows[74]. Rows with texts of their own
// are those whose wording differs from Pro: Branch, for one, takes its labels in parentheses
// instead of brackets, and I2CIN has no Pro row at all. The order decides where a statement lands
// in the catalogue, not what it borrows.
const PicBasicRow picBasicRows[PicBasicRows] = {
    {"Branch", 0, "BRANCH Offset, (Label {,Label...})", "Branch to a different label based on index value."},
    {"Button", 6},
    {"Call", 7},
    {"Debug", 0, "Debugging statement not supported by PBC.", "Debugging statement not supported by PBC."},
    {"EEPROM", 14},
    {"End", 16},
    {"For", 17},
    {"GoSub", 19},
    {"GoTo", 20},
    {"High", 21},
    {"I2CIN", 0, "I2CIN Control, Address, Var {,Var...}", "Read byte from I2C device."},
    {"I2COUT", 0, "I2COUT Control, Address, (Value {,Value...})", "Write byte to I2C device."},
    {"IF", 26},
    {"Then", 27},
    {"Input", 30},
    {"LET", 31},
    {"LookDown", 0, "LOOKDOWN Search,(Constant{,Constant...}),Var", "Search constant table for value."},
    {"LookUp", 0, "LOOKUP Index,(Constant{,Constant...}),Var", "Fetch constant value from table."},
    {"Low", 37},
    {"NAP", 38},
    {"Output", 40},
    {"Pause", 41},
    {"PauseUs", 42},
    {"Peek", 43},
    {"Poke", 44},
    {"Pot", 45},
    {"PulsIn", 46},
    {"PulsOut", 47},
    {"PWM", 48},
    {"Random", 49},
    {"Read", 51},
    {"Return", 53},
    {"Reverse", 54},
    {"SerIn", 0, "SERIN Pin, Mode, [ (Qual {,Qual...}), ] Item {,Item...}", "Asynchronous Serial input (BS1 Style)."},
    {"SerOut", 0, "SEROUT Pin, Mode, Item{,Item...}", "Asynchronous serial output (BS1 style)."},
    {"Sleep", 61},
    {"Sound", 0, "SOUND Pin, (Note, Duration {,Note,Duration...})", "Generate tone or white-nose on specified pin."},
    {"Toggle", 65},
    {"Write", 68},
    {"Next", 75},
};

// Copied entry by entry into the catalogue, in this order and without sorting or checking. The
// first entry is DEFINE itself, which has no row in proRows. The number of entries has to equal
// DefineCount: a missing one would leave a null pointer at the end.
const char* const defineWords[DefineCount] = {
    "DEFINE",     "ADC_BITS",    "ADC_CLOCK",     "ADC_SAMPLEUS 50", "BUTTON_PAUSE", "CHAR_PACING",  "DEBUG_REG",
    "DEBUG_BIT",  "DEBUG_BAUD",  "DEBUG_MODE",    "DEBUG_PACING",    "DEBUGIN_REG",  "DEBUGIN_BIT",  "DEBUGIN_MODE",
    "HSER_RCSTA", "HSER_TXSTA",  "HSER_BAUD",     "HSER_EVEN",       "HSER_ODD",     "I2C_HOLD",     "I2C_INTERNAL",
    "I2C_SCLOUT", "I2C_SLOW",    "LCD_DREG",      "LCD_DBIT",        "LCD_RSREG",    "LCD_RSBIT",    "LCD_RWREG",
    "LCD_RWBIT",  "LCD_EREG",    "LCD_EBIT",      "LCD_BITS",        "LCD_LINES",    "OSC",          "OSCCAL_1K",
    "OSCCAL_2K",  "SER2_BITS",   "SHIFT_PAUSEUS", "HSER_SPBRG",      "INTHAND",      "ADC_SAMPLEUS", "HSER_CLROERR",
    "INTLHAND",   "INTLHAND",    "INTHAND8",      "INTHAND10",       "INTHAND18",    "INTHAND20",    "LCD_COMMANDUS",
    "LCD_DATAUS", "LOADER_USED", "SER2_ODD",      "USE_LFSR",        "NO_CLRWDT",    "HPWM2_TMR",    "HPWM3_TMR",
    "CCP1_REG",   "CCP1_BIT",    "CCP2_REG",      "CCP2_BIT",        "PULSIN_MAX",   "I2C_SDA",      "I2C_SCL",
    "ONINT_USED", "XINXLAT_OFF", "XOUTXLAT_OFF",
};

StatementRow toRow(const Row& row)
{
    // The values are matched by position, so their order must follow the order of the fields in
    // StatementRow.
    return {row.keyword, row.syntax, row.description};
}

char upper(char c)
{
    // Changes only a to z and does not depend on the locale, so bytes above 127 compare as they
    // are. For 'c' the sum is 'c' - 'a' + 'A', which is 'C'.
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The size test also guards the comparison, which would run past the end of b if b were
    // shorter. GOSUB and GoSub match; GOSUB and GOSUBS already fail on size.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

} // namespace

// Overwrites the catalogue in place and can be called again whenever the dialect changes. Row
// pointers got earlier from findStatement then see the new contents, so a lookup should be
// repeated after a refill.
void InitPBPCodes(StatementCatalogue& catalogue, bool pbpMode)
{
    if (pbpMode) {
        // Each of the rows is replaced, so nothing of an earlier PicBasic fill is left.
        for (int i = 0; i < StatementRows; ++i)
            catalogue.codes[std::size_t(i)] = toRow(proRows[i]);
        for (int i = 0; i < DefineCount; ++i)
            catalogue.defines[std::size_t(i)] = defineWords[i];
        return;
    }
    // Runs over the whole catalogue and not just the PicBasic rows, since the tail has to be
    // cleared as well.
    for (int i = 0; i < StatementRows; ++i) {
        StatementRow& row = catalogue.codes[std::size_t(i)];
        // Without this, an earlier Pro fill would leave its statements in rows 41 to 97, where
        // findStatement would still find them. The first empty keyword also marks the end of the
        // list for addStatements.
        if (i >= PicBasicRows) {
            row = {};
            continue;
        }
        const PicBasicRow& own = picBasicRows[i];
        // The number counts from 1 and the array from 0, hence the minus 1: High has proRow 21 and
        // takes proRows[20].
        row = own.proRow != 0 ? toRow(proRows[own.proRow - 1]) : StatementRow{own.keyword, own.syntax, own.description};
    }
}

const StatementRow* findStatement(const StatementCatalogue& catalogue, std::string_view word)
{
    // An empty word would otherwise equal the keyword of the first emptied row of a PicBasic
    // catalogue.
    if (word.empty())
        return nullptr;
    // A plain search from the first row on. Emptied rows need no special case, because a word with
    // at least one character cannot equal an empty keyword.
    for (const StatementRow& row : catalogue.codes) {
        if (equalsIgnoringCase(row.keyword, word))
            return &row;
    }
    return nullptr;
}

} // namespace editor
