// The program's own texts in three languages: every text translated with the
// same placeholders, every text the program asks for present in the table,
// Italian where a text is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/lang/language.h"
#include "app/lang/messages.h"
#include "app/model/model_check.h"
#include "app/model/section_model.h"

using namespace velmora;

namespace {

// The placeholders %1 ... %9 a text holds, each once however often used.
std::set<char> placeholders(std::string_view text)
{
    // i + 1 < size keeps a trailing '%' from reading past the end; "%10" counts only as
    // placeholder 1.
    std::set<char> found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text[i + 1]);
    return found;
}

// Restores the language of the run after a test that changes it.
struct LanguageOfRun {
    // Switches with an empty caption set; the destructor always goes back to Italian with empty
    // captions, not to whatever language was set before.
    explicit LanguageOfRun(LanguageCode code) { setCurrentLanguage(code, {}); }
    ~LanguageOfRun() { setCurrentLanguage(LanguageCode::Italian, {}); }
};

// A text the sources ask for by its Italian words, with where it stands.
struct AskedText {
    std::string text;
    std::string where;
};

// The string literals written directly as the text of say(), tx(),
// sayText(), sayToolTip() and sayTitle() in one source file: adjacent
// literals joined, \" \\ and \n read as the compiler reads them. Calls whose
// text is built otherwise are not taken.
std::vector<AskedText> askedTexts(const std::filesystem::path& file)
{
    // The whole source file is read into one string, so a call whose arguments span several lines
    // is still found.
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string src = buffer.str();
    std::vector<AskedText> out;
    // A name character just before the match means a longer identifier that merely ends in "say("
    // or "tx(", and that match is skipped.
    const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const std::string name : {"say", "tx", "sayText", "sayToolTip", "sayTitle"}) {
        // True for sayText, sayToolTip and sayTitle, whose text is the second argument; for say
        // and tx it is the first.
        const bool second = name.size() > 3 && name.rfind("say", 0) == 0;   // text after the control
        const std::string call = name + "(";
        for (std::size_t at = src.find(call); at != std::string::npos; at = src.find(call, at + 1)) {
            if (at > 0 && isName(src[at - 1])) continue;
            std::size_t i = at + call.size();
            if (second) {
                // Walks to just past the first comma at depth zero; a closing parenthesis at depth
                // zero or a ';' stops the walk on a character that is not '"', so the call is
                // skipped below.
                int depth = 0;
                for (; i < src.size(); ++i) {
                    if (src[i] == '(') ++depth;
                    else if (src[i] == ')') { if (depth-- == 0) break; }
                    else if (src[i] == ',' && depth == 0) { ++i; break; }
                    else if (src[i] == ';') break;
                }
            }
            const auto skipBlanks = [&] { while (i < src.size() && std::isspace(static_cast<unsigned char>(src[i]))) ++i; };
            skipBlanks();
            if (i >= src.size() || src[i] != '"') continue;
            std::string text;
            // Adjacent literals are joined into one text; an escape adds n or t as its control
            // character and any other escaped character as itself, which covers \" and \\.
            while (i < src.size() && src[i] == '"') {
                for (++i; i < src.size() && src[i] != '"'; ++i) {
                    if (src[i] != '\\') { text += src[i]; continue; }
                    const char e = src[++i];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                }
                ++i;
                skipBlanks();
            }
            // Anything after the literals other than ')', such as + or another argument, means the
            // text is built at run time and is not checked.
            if (i < src.size() && src[i] != ')') continue;   // a literal with more added to it
            // Line number of the call: the newlines before it, plus one.
            const auto line = std::count(src.begin(), src.begin() + std::ptrdiff_t(at), '\n') + 1;
            out.push_back({text, file.filename().string() + ":" + std::to_string(line)});
        }
    }
    return out;
}

}  // namespace

TEST(Messages, EveryTextHasItsEnglishAndSpanishWithTheSamePlaceholders)
{
    std::set<std::string> seen;
    // Each Italian key must appear only once; an English or Spanish text must be non-null,
    // non-empty and use exactly the same set of %n as its Italian.
    for (const MessageText& m : messageTable()) {
        ASSERT_NE(m.italian, nullptr);
        EXPECT_TRUE(seen.insert(m.italian).second) << "written twice: " << m.italian;
        for (const char* other : {m.english, m.spanish}) {
            ASSERT_NE(other, nullptr) << m.italian;
            EXPECT_STRNE(other, "") << "untranslated: " << m.italian;
            EXPECT_EQ(placeholders(other), placeholders(m.italian)) << m.italian << " / " << other;
        }
    }
    EXPECT_GT(messageTable().size(), 300u);
}

TEST(Messages, EveryTextTheProgramAsksForIsInTheTable)
{
    std::set<std::string> table;
    for (const MessageText& m : messageTable()) table.insert(m.italian);
    // The app sources are found as a sibling of the examples folder; the assert catches a wrong
    // path before the scan silently finds nothing.
    const std::filesystem::path app = std::filesystem::path(VELMORA_EXAMPLES_DIR).parent_path() / "app";
    ASSERT_TRUE(std::filesystem::is_directory(app)) << app;
    std::size_t asked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(app)) {
        if (entry.path().extension() != ".cpp") continue;
        for (const AskedText& t : askedTexts(entry.path())) {
            ++asked;
            EXPECT_TRUE(table.count(t.text)) << t.where << " asks for a text the table lacks: \"" << t.text << "\"";
        }
    }
    // The scan itself finds the texts it is meant to check.
    EXPECT_GT(asked, 200u);
}

TEST(Messages, EachLanguageGetsItsOwnTextAndItalianStaysAsWritten)
{
    EXPECT_EQ(sayIn(LanguageCode::Italian, "Calcolo terminato"), "Calcolo terminato");
    EXPECT_EQ(sayIn(LanguageCode::English, "Calcolo terminato"), "Analysis finished");
    EXPECT_EQ(sayIn(LanguageCode::Spanish, "Calcolo terminato"), "Cálculo terminado");
    // From here to the end of the test, say() speaks Spanish; the guard restores Italian when the
    // test ends.
    const LanguageOfRun spanish(LanguageCode::Spanish);
    EXPECT_EQ(say("interno, utilizzo %1"), "interior, aprovechamiento %1");
}

TEST(Messages, ATextTheTableLacksStaysItalian)
{
    // A text missing from the table comes back unchanged in every language, and an empty text
    // stays empty.
    for (LanguageCode code : {LanguageCode::Italian, LanguageCode::English, LanguageCode::Spanish})
        EXPECT_EQ(sayIn(code, "Testo che nessuna tabella conosce"), "Testo che nessuna tabella conosce");
    const LanguageOfRun english(LanguageCode::English);
    EXPECT_EQ(say(""), "");
}

TEST(Messages, PlaceholdersAreFilledWhereEachLanguagePutsThem)
{
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    };
    // Filling runs in one pass: "%1" given the value "%2" stays "%2", a '%' not followed by a
    // digit stays, and a placeholder with no value is left as written.
    const Case cases[] = {
        {"Barra %1 (%2)", {"3", "Aggiungi Acciaio"}, "Barra 3 (Aggiungi Acciaio)"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 and %1", {"x"}, "x and x"},
        {"tolleranza 1 % di N", {}, "tolleranza 1 % di N"},
        {"%3 stays without a value", {"a"}, "%3 stays without a value"},
        {"ends with %", {"a"}, "ends with %"},
        {"%1", {"%2"}, "%2"},   // a value is not filled again
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> views(c.values.begin(), c.values.end());
        std::string filled;
        // fillIn takes its values as a braced list, so the vector is spread by its size; no case
        // has more than two values.
        switch (views.size()) {
        case 0: filled = fillIn(c.text, {}); break;
        case 1: filled = fillIn(c.text, {views[0]}); break;
        default: filled = fillIn(c.text, {views[0], views[1]}); break;
        }
        EXPECT_EQ(filled, c.filled) << c.text;
    }
}

TEST(Messages, ARefusalOfTheModelCheckSpeaksEnglishWithTheButtonsAsTheyReadThere)
{
    const std::filesystem::path folder = std::filesystem::path(VELMORA_PROGRAM_DIR) / "Language";
    // An empty model is refused; in English the message quotes the button captions loaded from
    // Eng.ini. With Italian and no caption file, it quotes the built-in captions.
    setCurrentLanguage(LanguageCode::English, loadCaptions(folder, LanguageCode::English));
    const std::optional<std::string> english = analysisProblem(SectionModel{});
    setCurrentLanguage(LanguageCode::Italian, {});
    const std::optional<std::string> italian = analysisProblem(SectionModel{});
    ASSERT_TRUE(english && italian);
    EXPECT_EQ(english->rfind("Analysis not started: \"Build Section\", ", 0), 0u) << *english;
    EXPECT_NE(english->find(" are still red. Enter and confirm these data"), std::string::npos) << *english;
    EXPECT_EQ(italian->rfind("Calcolo non avviato: \"Costruisci Sezione\", ", 0), 0u) << *italian;
    EXPECT_NE(italian->find(" sono ancora rossi. Inserire e confermare questi dati"), std::string::npos) << *italian;
}
