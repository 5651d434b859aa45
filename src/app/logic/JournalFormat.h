#pragma once
// The file that keeps a document's unsaved text between a crash and the next start: a few header
// lines, a blank line, then the text exactly as the editor held it.

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct JournalEntry {
    std::string path;      // the document's path, UTF-8
    bool untitled = false; // its file did not exist yet: the document was never saved
    bool utf8 = true;      // the encoding its file is saved in; else Windows-1252
    std::string device;    // the document's device as the device list names it
    int caretLine = 0;
    int caretIndex = 0;
    // The stamp of the file as the document had loaded or saved it, in the platform's text for one;
    // empty when it had no file. Nothing in a journal written before journals kept it.
    std::optional<std::string> loadedFile;
    std::string text; // the editor's text, always UTF-8 whatever the file's encoding
};

// The journal file's bytes for `entry`.
std::string renderJournal(const JournalEntry& entry);

// The entry a journal file holds; nothing when the bytes are not a whole journal of this kind.
std::optional<JournalEntry> parseJournal(std::string_view bytes);

} // namespace app
