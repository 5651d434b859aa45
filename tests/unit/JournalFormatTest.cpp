/*
 * Checks that a journal entry survives being turned into bytes by renderJournal and read again by
 * parseJournal. The format is a version line, name=value header lines, a blank line and then the
 * raw text, whose size in bytes the header gives. One test pins the exact bytes, the others cover
 * the round trip, the optional loaded line and damaged input, which must give no entry at all.
 */
#include "app/logic/JournalFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::JournalEntry;
using app::parseJournal;
using app::renderJournal;

namespace {

JournalEntry sample()
{
    JournalEntry entry;
    entry.path = "/home/me/blink.pbp";
    entry.device = "16F84";
    entry.caretLine = 1;
    entry.caretIndex = 4;
    entry.text = "HIGH PORTB.0\r\nEND\r\n";
    return entry;
}

// Compares field by field, so a field added to JournalEntry goes unchecked in the round trip until
// it is added here.
void expectSame(const JournalEntry& a, const JournalEntry& b)
{
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.untitled, b.untitled);
    EXPECT_EQ(a.utf8, b.utf8);
    EXPECT_EQ(a.device, b.device);
    EXPECT_EQ(a.caretLine, b.caretLine);
    EXPECT_EQ(a.caretIndex, b.caretIndex);
    EXPECT_EQ(a.loadedFile, b.loadedFile);
    EXPECT_EQ(a.text, b.text);
}

TEST(JournalFormatTest, TheHeaderNamesTheDocumentAndTheTextFollowsAsItIs)
{
    JournalEntry entry = sample();
    entry.utf8 = false;
    // The length counts bytes and includes both CRLF pairs: 12 + 2 + 3 + 2 = 19.
    EXPECT_EQ(renderJournal(entry), "Tallowby Lite journal 1\n"
                                    "path=/home/me/blink.pbp\n"
                                    "untitled=0\n"
                                    "encoding=Windows-1252\n"
                                    "device=16F84\n"
                                    "caret=1,4\n"
                                    "length=19\n"
                                    "\n"
                                    "HIGH PORTB.0\r\nEND\r\n");
}

TEST(JournalFormatTest, EveryEntryComesBackByteForByte)
{
    std::vector<JournalEntry> cases;
    cases.push_back(sample());
    JournalEntry untitled = sample();
    untitled.path = "/src/Untitled2.pbp";
    untitled.untitled = true;
    untitled.text.clear();
    cases.push_back(untitled);
    // The path holds a real line feed and also a backslash followed by the letter n; escaping has
    // to keep the two apart.
    JournalEntry odd = sample();
    // Line ends, backslashes and "=" in a path or a device name must not break the header.
    odd.path = "C:\\PBP\\a=b\nc\\n.pbp\r";
    odd.device = "x\\y\n";
    odd.utf8 = false;
    // The explicit size keeps the leading NUL from ending the string. The blank lines and the
    // "length=3" inside look like a header, so the parser must stop reading header lines at the
    // first blank line.
    odd.text = std::string("\0\r\n\n\nlength=3\n\n\xc2\x81\xe2\x82\xac", 19);
    cases.push_back(odd);
    JournalEntry stamped = sample();
    stamped.loadedFile = "2049:131:19:1766100000123456789";
    cases.push_back(stamped);
    // A loaded file that is present but empty must not come back as an absent one.
    JournalEntry fileless = untitled;
    fileless.loadedFile = std::string();
    cases.push_back(fileless);
    JournalEntry large = sample();
    for (int i = 0; i < 100000; ++i)
        large.text += "    HIGH PORTB.0          ' LED on\r\n";
    cases.push_back(large);
    for (const JournalEntry& entry : cases) {
        const auto back = parseJournal(renderJournal(entry));
        ASSERT_TRUE(back.has_value()) << entry.path;
        expectSame(*back, entry);
    }
}

TEST(JournalFormatTest, TheLoadedFileIsOneMoreHeaderLineThatOlderJournalsDoNotHave)
{
    JournalEntry entry = sample();
    entry.loadedFile = "1:2:3:4";
    const std::string bytes = renderJournal(entry);
    // The pattern spans the neighbouring lines, so it fixes the place of loaded between caret and
    // length too.
    EXPECT_NE(bytes.find("\ncaret=1,4\nloaded=1:2:3:4\nlength=19\n\n"), std::string::npos) << bytes;
    // A journal written before it was kept says nothing about the file.
    const auto older = parseJournal(renderJournal(sample()));
    ASSERT_TRUE(older.has_value());
    EXPECT_FALSE(older->loadedFile.has_value());
}

TEST(JournalFormatTest, WhatIsNotAWholeJournalIsRefused)
{
    const std::string good = renderJournal(sample());
    // If the line is not in the rendered journal, find gives npos and erase throws, so a changed
    // header layout fails the test instead of leaving the journal undamaged; replace below does
    // the same.
    const auto without = [&good](const std::string& line) {
        std::string text = good;
        text.erase(text.find(line), line.size());
        return text;
    };
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case damages one thing in a good journal. The text must match its length exactly, so
    // one byte less and one byte more are both refused. Numbers must be whole and not negative, as
    // "19x" and "-1,4" show, and "\q" is no known escape.
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),   // cut short
        good + "x",                        // more text than its length
        good.substr(0, good.find("\n\n")), // no text at all
        replaced("journal 1", "journal 2"),
        without("device=16F84\n"),
        without("length=19\n"),
        replaced("untitled=0", "untitled=yes"),
        replaced("encoding=UTF-8", "encoding=latin1"),
        replaced("caret=1,4", "caret=1"),
        replaced("caret=1,4", "caret=-1,4"),
        replaced("length=19", "length=19x"),
        replaced("path=/home", "path=\\q/home"),
        replaced("path=/home", "path/home"),
    };
    for (const std::string& bytes : cases)
        EXPECT_FALSE(parseJournal(bytes).has_value()) << bytes;
}

} // namespace
