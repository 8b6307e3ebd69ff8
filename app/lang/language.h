// Interface languages: the stored language code, the caption texts of one
// language file and the caption table that says which entry goes to which
// control of which window.
//
// The folder `Language` beside the program holds `lingua.txt` (the code of
// the chosen language) and one caption file per language, `Ita.ini`,
// `Eng.ini` and `Esp.ini`: Latin-1 text, one caption per line, a caption
// holding a comma written in double quotes. The windows are built with their
// Italian captions; a language replaces the captions and tooltips named by
// the caption table with the entries of its file.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora {

enum class LanguageCode { Italian = 1, English = 2, Spanish = 3 };

// Entries a caption file may hold; later ones are dropped.
constexpr int kMostCaptionEntries = 100;

// `lingua.txt` and the caption files live here.
std::filesystem::path languageFolder(const std::filesystem::path& programFolder);

// The stored code: Italian when the file is missing or unreadable, or holds
// anything but 1, 2 or 3.
LanguageCode readLanguageCode(const std::filesystem::path& languageFolder);
// Writes " 2 " and a line end, as a number is printed on its own line.
// False when the file cannot be written.
bool writeLanguageCode(const std::filesystem::path& languageFolder, LanguageCode code);

// `Ita.ini`, `Eng.ini` or `Esp.ini`.
std::string captionFileName(LanguageCode code);

// The text entries of a caption file in file order, as UTF-8. An entry runs to
// the next comma or line end with its leading blanks dropped; in double
// quotes it may hold commas, and what follows the closing quote up to the
// next comma or line end is dropped. An empty line is an empty entry.
// Nothing when the file cannot be opened.
std::optional<std::vector<std::string>> readCaptionFile(const std::filesystem::path& file);
// The same rules over text already read: Latin-1 bytes, or UTF-8 (with or
// without its byte-order mark) where an editor has saved the file so.
std::vector<std::string> parseCaptionEntries(const std::string& bytes);

// What a caption table row sets on its control.
enum class CaptionRole { Caption, ToolTip };

// One row of the caption table. `window` and `control` are object names;
// `builtIn` is the control's own Italian text where it differs from the
// entry's built-in text (see `CaptionTexts::textFor`).
struct CaptionTarget {
    int entry;
    const char* window;
    const char* control;
    CaptionRole role;
    const char* builtIn = nullptr;
};

// Object name of the main window, whose controls the table names bare.
inline constexpr const char* kMainWindowName = "Velmora";

// Every control a language sets, entry by entry.
std::span<const CaptionTarget> captionTable();

// Where this program's windows carry a caption on a control named otherwise
// than in the table (option buttons holding their own captions, group-box
// titles and dialog headings in place of separate labels).
struct CaptionAlias {
    const char* window;
    const char* control;
    const char* nameHere;
};
std::span<const CaptionAlias> captionAliases();

// The built-in Italian text of an entry (empty for the entries no control uses).
std::string builtInCaption(int entry);

// The entries used by the caption table, in increasing order.
std::vector<int> usedCaptionEntries();

// The captions of one language.
class CaptionTexts {
public:
    // The built-in Italian captions.
    CaptionTexts() = default;
    explicit CaptionTexts(std::vector<std::string> entries) : entries_(std::move(entries)) {}

    // Entry `entry` (from 1); the built-in text when the file ends before it.
    std::string text(int entry) const;
    // The text for one control: the entry's text, or the control's own
    // designed variant when the entry repeats the built-in text, so that the
    // Italian file keeps "Conferma" on the law dialogs and " Esporta in .xls"
    // with its blank though each shares an entry with a differently written
    // caption.
    std::string textFor(const CaptionTarget& target) const;
    bool builtIn() const { return !entries_; }

private:
    std::optional<std::vector<std::string>> entries_;
};

// The captions of `code` from the folder: the built-in Italian ones when the
// language's file is missing or unreadable.
CaptionTexts loadCaptions(const std::filesystem::path& languageFolder, LanguageCode code);

// The language of this run, for the texts windows choose for themselves
// (the geometry dialog's count label, the note on the combined diagram).
LanguageCode currentLanguage();
const CaptionTexts& currentCaptions();
void setCurrentLanguage(LanguageCode code, CaptionTexts captions);

}  // namespace velmora
