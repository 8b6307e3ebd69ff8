// The program's own texts in the three interface languages: message boxes,
// the status line, verdicts, legends, headings and labels that the windows
// build themselves (the captions of the caption files are apart, see
// language.h).
//
// The Italian text is the key: code asks for `say("Calcolo terminato")` and
// gets it in the language of the run. A text the table lacks, or an entry
// without the language asked, stays Italian. Numbers and names go in through
// the placeholders %1 ... %9, filled after the lookup, so that each language
// puts them where its grammar wants them.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "app/lang/language.h"

namespace velmora {

// One text in Italian, English and Spanish (UTF-8).
struct MessageText {
    const char* italian;
    const char* english;
    const char* spanish;
};

// Every text of the table.
std::span<const MessageText> messageTable();

// `italian` in `code`; `italian` itself where the table has no text for it.
std::string sayIn(LanguageCode code, std::string_view italian);
// `italian` in the language of the run.
std::string say(std::string_view italian);

// `text` with %1 ... %9 replaced by `values` in order; a placeholder without
// a value stays as written.
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace velmora
