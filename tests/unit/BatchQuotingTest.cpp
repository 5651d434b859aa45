/*
 * Changes one field at a time in a plain set of compile values and checks the one batch line that
 * field shapes. The whole text is then rendered from the same values, so both the separate lines
 * and the finished file are covered. Whatever a value holds, the batch must keep its eight lines,
 * since an extra one would be a command of its own.
 */
#include "compile/logic/CompileScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using build::CompileValues;

namespace {

// The fields are, in order, source path, program folder, compiler path, options and device. No
// value here needs quoting, so a quote or caret in an expected line comes from the changed field.
CompileValues plainValues()
{
    return {"C:\\PROJEC~1\\TEST.BAS", "C:\\IDE", "C:\\PBP\\PBPW.EXE", "-ampasm -oq", "16F84"};
}

} // namespace

// cmd.exe reads a batch line for its own syntax first: a value holding a line end, "&", "|", "<",
// ">", "^" or "%" would otherwise run or change commands of its own.
TEST(BatchQuoting, ValuesThatCmdWouldReadAsSyntaxStayText)
{
    struct Case {
        const char* what;
        // A lambda that captures nothing converts to this plain function pointer.
        void (*change)(CompileValues&);
        std::size_t line; // 1-based
        std::string text;
    };
    // A line end is dropped and not replaced, so "16F84\r\nDEL" becomes "16F84DEL" on the same
    // line. Options keep their blanks as word breaks and get carets, while a path is quoted as a
    // whole.
    const Case cases[] = {
        {"a line end in the device", [](CompileValues& v) { v.deviceName = "16F84\r\nDEL C:\\*"; }, 7,
         "C:\\PBP\\PBPW.EXE -ampasm -oq -p16F84DEL C:\\* C:\\PROJEC~1\\TEST.BAS>C:\\IDE\\temp.dat"},
        {"a line end alone as the source", [](CompileValues& v) { v.sourceShortPath = "\n"; }, 3, ""},
        {"an ampersand in the source folder", [](CompileValues& v) { v.sourceShortPath = "C:\\A&B\\T.BAS"; }, 4,
         "CD \"\\A&B\""},
        {"an ampersand in the source path", [](CompileValues& v) { v.sourceShortPath = "C:\\A&B\\T.BAS"; }, 7,
         "C:\\PBP\\PBPW.EXE -ampasm -oq -p16F84 \"C:\\A&B\\T.BAS\">C:\\IDE\\temp.dat"},
        {"chaining in the options", [](CompileValues& v) { v.compilerOptions = "-oq & calc | more > x ^"; }, 7,
         "C:\\PBP\\PBPW.EXE -oq ^& calc ^| more ^> x ^^ -p16F84 C:\\PROJEC~1\\TEST.BAS>C:\\IDE\\temp.dat"},
        {"quoted options stay as written", [](CompileValues& v) { v.compilerOptions = "-i\"C:\\A&B\""; }, 7,
         "C:\\PBP\\PBPW.EXE -i\"C:\\A&B\" -p16F84 C:\\PROJEC~1\\TEST.BAS>C:\\IDE\\temp.dat"},
        {"a variable in the device", [](CompileValues& v) { v.deviceName = "%PATH%"; }, 7,
         "C:\\PBP\\PBPW.EXE -ampasm -oq -p%%PATH%% C:\\PROJEC~1\\TEST.BAS>C:\\IDE\\temp.dat"},
        {"an open quote in the device is closed", [](CompileValues& v) { v.deviceName = "16F\"84"; }, 7,
         "C:\\PBP\\PBPW.EXE -ampasm -oq -p16F\"84\" C:\\PROJEC~1\\TEST.BAS>C:\\IDE\\temp.dat"},
        {"a compiler path with blanks", [](CompileValues& v) { v.compilerShortPath = "C:\\Program Files\\PBPW.EXE"; },
         7, "\"C:\\Program Files\\PBPW.EXE\" -ampasm -oq -p16F84 C:\\PROJEC~1\\TEST.BAS>C:\\IDE\\temp.dat"},
        {"its folder on the search path", [](CompileValues& v) { v.compilerShortPath = "C:\\Program Files\\PBPW.EXE"; },
         5, "PATH=C:\\Program Files;%path%"},
        {"a program folder with blanks deletes", [](CompileValues& v) { v.programShortPath = "C:\\My IDE"; }, 2,
         "DEL \"C:\\My IDE\\temp.dat\""},
        {"a program folder with blanks types", [](CompileValues& v) { v.programShortPath = "C:\\My IDE"; }, 8,
         "TYPE \"C:\\My IDE\\temp.dat\""},
        {"a source off any drive changes no drive",
         [](CompileValues& v) { v.sourceShortPath = "\\\\SRV\\SHARE\\T.BAS"; }, 3, ""},
        {"a folder glued to CD is kept apart", [](CompileValues& v) { v.sourceShortPath = "C:X\\T.BAS"; }, 4, "CD X"},
    };
    for (const Case& c : cases) {
        CompileValues values = plainValues();
        c.change(values);
        const std::vector<std::string> lines = build::batchLines(values);
        // ASSERT leaves the test here, before at() could throw on a short list.
        ASSERT_EQ(lines.size(), 8u) << c.what;
        EXPECT_EQ(lines.at(c.line - 1), c.text) << c.what;
        std::string text = build::renderBatch(values);
        // The length 1 is needed: built from a plain literal the set would be empty, and the
        // search would find nothing in any text.
        EXPECT_EQ(text.find_first_of(std::string("\0", 1)), std::string::npos) << c.what;
        std::size_t lineEnds = 0;
        // Stepping by two skips the pair just checked. A lone "\r" or "\n" fails the comparison,
        // also as the last character, where compare() gets only one.
        for (std::size_t at = 0; (at = text.find_first_of("\r\n", at)) != std::string::npos; at += 2) {
            EXPECT_EQ(text.compare(at, 2, "\r\n"), 0) << c.what;
            ++lineEnds;
        }
        EXPECT_EQ(lineEnds, 8u) << c.what;
    }
}
