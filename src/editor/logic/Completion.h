#pragma once
// What the completion list of a document window offers: the dialect's keywords as the colouring
// knows them (with the device's port and direction registers among them) and the names the document
// defines, in one list sorted as the editor control searches it, ignoring letter case.

#include "editor/logic/Vocabulary.h"

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// The character between the entries of a completion list; no word holds it.
inline constexpr char CompletionSeparator = '\n';

// The keywords of every group in capital letters, as PicBasic is written (the catalogue spells some
// as "HSerin"), and the document's names as the document spells them; each once however its letters
// are cased (a keyword before a name of the same spelling), sorted by their capital-letter form. An entry
// with a blank in it (a define with its value, "ADC_SAMPLEUS 50") is no word to complete; the bare
// word stands in the list beside it.
std::vector<std::string> completionWords(const KeywordGroups& keywords, const std::vector<std::string>& names);
// The same words joined by CompletionSeparator, as the editor control takes them.
std::string completionList(const KeywordGroups& keywords, const std::vector<std::string>& names);

// The labels a text defines: a name at the very start of a line followed by a colon, in file order,
// each once.
std::vector<std::string> labelDefinitions(std::string_view text);

} // namespace editor
