// The language files beside the program, the caption-file reader, the stored
// language code and the caption table.
#include "app/lang/language.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace velmora;

namespace {

// Built from the program's directory, so every ShippedFiles test and the caption comparisons check
// the files that sit beside the program rather than copies made by the tests.
const fs::path kShipped = languageFolder(VELMORA_PROGRAM_DIR);

// Binary mode keeps every CR byte, so the line-end check below sees CRLF exactly as stored; a file
// that cannot be opened yields an empty string.
std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode writes the bytes untranslated, so a case decides for itself whether lingua.txt ends
// in CRLF, LF or nothing; the temporary stream is closed at the end of the statement, before the
// read that follows.
void writeBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// A scratch folder for one test, created on construction and removed with everything in it on
// destruction.
class TempFolder {
public:
    TempFolder()
    {
        // Joining the run's random seed and the running test's name gives each test of a run its
        // own folder; it has to be constructed inside a test body, where current_test_info() names
        // the test.
        path_ = fs::temp_directory_path() /
                ("velmora_lang_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Cleared first, so a folder left behind by an earlier run with the same seed and test
        // name cannot carry stale files into this test.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Returns the row that gives this window's control its caption, skipping rows of any other role;
// null when none matches, which the caller turns into a failed assertion that names the control.
const CaptionTarget* targetOf(const char* window, const char* control)
{
    for (const CaptionTarget& t : captionTable())
        if (std::string(t.window) == window && std::string(t.control) == control && t.role == CaptionRole::Caption)
            return &t;
    return nullptr;
}

}  // namespace

// Every shipped caption file: Latin-1 text with CRLF line ends, one caption
// per line, every entry a control uses present and not empty.
TEST(ShippedFiles, HoldEveryUsedEntry)
{
    // Each code is turned into its own file name by captionFileName, so this loop also checks that
    // the three names lead to files that exist.
    for (LanguageCode code : {LanguageCode::Italian, LanguageCode::English, LanguageCode::Spanish}) {
        const fs::path file = kShipped / captionFileName(code);
        SCOPED_TRACE(file.string());
        const std::string bytes = bytesOf(file);
        ASSERT_FALSE(bytes.empty());
        // Every LF must directly follow a CR; an LF at the first byte fails too, since i > 0 is
        // tested before the byte behind it is read.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
            }
        }
        // Latin-1: no UTF-8 sequence slipped in (an accented letter is one byte).
        EXPECT_EQ(bytes.find("\xC3"), std::string::npos);

        // An empty result means the file could not be read; ASSERT_TRUE ends this file's checks so
        // the dereferences below never run on nothing.
        const auto entries = readCaptionFile(file);
        ASSERT_TRUE(entries);
        EXPECT_EQ(entries->size(), 86u);
        // Entry numbers start at 1, so entry 5 is element 4; the ASSERT_LE keeps the index inside
        // the vector before it is used.
        for (int entry : usedCaptionEntries()) {
            ASSERT_LE(entry, int(entries->size()));
            EXPECT_FALSE((*entries)[std::size_t(entry - 1)].empty()) << "entry " << entry;
        }
    }
}

TEST(ShippedFiles, ItalianRepeatsTheBuiltInTexts)
{
    // Each used entry must equal its built-in text, so choosing Italian with the file present and
    // running with no file show the same captions.
    const auto entries = readCaptionFile(kShipped / "Ita.ini");
    ASSERT_TRUE(entries);
    for (int entry : usedCaptionEntries()) EXPECT_EQ((*entries)[std::size_t(entry - 1)], builtInCaption(entry));
}

TEST(ShippedFiles, EnglishAndSpanishSpeakTheirLanguage)
{
    struct Case { LanguageCode code; int entry; const char* text; };
    const Case cases[] = {
        {LanguageCode::English, 5, "Build Section"},
        {LanguageCode::English, 38, "CHECK"},
        {LanguageCode::English, 67, "Type the law number, then press Enter to enable its parameters"},
        {LanguageCode::Spanish, 5, "Construir Sección"},
        {LanguageCode::Spanish, 33, "Sí"},
        {LanguageCode::Spanish, 67, "Escribir el número de la ley, luego pulsar Intro para activar sus parámetros"},
    };
    for (const Case& c : cases) {
        const CaptionTexts texts = loadCaptions(kShipped, c.code);
        EXPECT_EQ(texts.text(c.entry), c.text);
    }
    // Hardly a caption is the same word in Italian and in the other two.
    for (LanguageCode code : {LanguageCode::English, LanguageCode::Spanish}) {
        const CaptionTexts texts = loadCaptions(kShipped, code);
        int same = 0;
        // Each bool comparison adds 1 when an entry reads the same as its Italian built-in text;
        // up to six such entries are tolerated per language.
        for (int entry : usedCaptionEntries()) same += texts.text(entry) == builtInCaption(entry);
        EXPECT_LE(same, 6);
    }
}

TEST(CaptionFile, EntriesRunToTheNextCommaOrLineEnd)
{
    struct Case { const char* name; std::string text; std::vector<std::string> entries; };
    // Entries split at line ends and at unquoted commas, so one stray comma shifts every later
    // entry: in the fifth case "Next" becomes entry 3 instead of 2. Latin-1 bytes, UTF-8 and UTF-8
    // behind its mark must all read as the same text as the literals written here.
    const Case cases[] = {
        {"one per line, CRLF", "Apri\r\nSalva\r\n", {"Apri", "Salva"}},
        {"one per line, LF", "Apri\nSalva\n", {"Apri", "Salva"}},
        {"last line without its end", "Apri\r\nSalva", {"Apri", "Salva"}},
        {"leading blanks dropped, trailing kept", "   Visualizza \r\n", {"Visualizza "}},
        {"unquoted comma shifts the next", "Type, then Enter\r\nNext\r\n", {"Type", "then Enter", "Next"}},
        {"quoted comma stays", "\"Type, then Enter\"\r\nNext\r\n", {"Type, then Enter", "Next"}},
        {"after the closing quote", "\"a\" rest\r\nb\r\n", {"a", "b"}},
        {"empty line is an empty entry", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"Latin-1 letters", "Unit\xE0\r\nEspa\xF1ol\r\n\xBFS\xED?\r\n", {"Unità", "Español", "¿Sí?"}},
        {"saved as UTF-8", "Unità\r\nEspañol\r\n", {"Unità", "Español"}},
        {"saved as UTF-8 with its mark", "\xEF\xBB\xBFUnità\r\n", {"Unità"}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseCaptionEntries(c.text), c.entries) << c.name;
}

TEST(CaptionFile, HoldsAtMostAHundredEntries)
{
    std::string text;
    for (int i = 1; i <= 120; ++i) text += std::to_string(i) + "\r\n";
    const auto entries = parseCaptionEntries(text);
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries.back(), "100");
}

TEST(CaptionFile, MissingFileGivesTheBuiltInItalian)
{
    // The fresh folder holds no Eng.ini, so loading English falls back to the built-in Italian;
    // entry 5 shows it.
    TempFolder folder;
    EXPECT_FALSE(readCaptionFile(folder.path() / "Eng.ini"));
    const CaptionTexts texts = loadCaptions(folder.path(), LanguageCode::English);
    EXPECT_TRUE(texts.builtIn());
    EXPECT_EQ(texts.text(5), "Costruisci Sezione");
}

// The chosen language's caption file replaced by a folder, or by a FIFO
// without a writer (it cannot be stored, so it is made here): read at once
// as a missing file, so the program starts in Italian with the designed
// captions instead of ending or blocking. lingua.txt as either does the same.
TEST(CaptionFileFaults, language_file_folder_and_language_file_fifo)
{
    // Each fault case keeps a ready Language folder in the test data; the FIFO is made here at run
    // time.
    const fs::path faults = fs::path(VELMORA_TEST_DATA_DIR) / "faults";
    for (const char* fault : {"language-file-folder", "language-file-fifo"}) {
        SCOPED_TRACE(fault);
        TempFolder folder;
        const fs::path language = folder.path() / "Language";
        fs::copy(faults / fault / "Language", language, fs::copy_options::recursive);
        if (std::string(fault) == "language-file-fifo") {
            // A plain blocking open for reading of a FIFO with no writer waits for one, so if the
            // reader opened it without looking, this case would hang instead of failing.
            ASSERT_EQ(::mkfifo((language / "Ita.ini").c_str(), 0644), 0);
        }
        // These two asserts prove the fault is really in place, present but not a regular file,
        // before the reader is judged on it.
        ASSERT_TRUE(fs::exists(language / "Ita.ini"));
        ASSERT_FALSE(fs::is_regular_file(language / "Ita.ini"));
        EXPECT_EQ(readLanguageCode(language), LanguageCode::Italian);
        EXPECT_FALSE(readCaptionFile(language / "Ita.ini"));
        const CaptionTexts texts = loadCaptions(language, LanguageCode::Italian);
        EXPECT_TRUE(texts.builtIn());
        EXPECT_EQ(texts.text(5), "Costruisci Sezione");

        // The English file and the stored code as the same kind of thing.
        fs::remove(language / "lingua.txt");
        if (std::string(fault) == "language-file-fifo") {
            ASSERT_EQ(::mkfifo((language / "Eng.ini").c_str(), 0644), 0);
            ASSERT_EQ(::mkfifo((language / "lingua.txt").c_str(), 0644), 0);
        } else {
            // In the folder case, Eng.ini and lingua.txt both become directories.
            fs::create_directories(language / "Eng.ini");
            fs::create_directories(language / "lingua.txt");
        }
        // A stored code that is not a regular file gives Italian, and an English file that is not
        // a regular file gives the built-in captions.
        EXPECT_EQ(readLanguageCode(language), LanguageCode::Italian);
        EXPECT_TRUE(loadCaptions(language, LanguageCode::English).builtIn());
    }
}

// A file that ends early keeps the built-in captions of the entries it lacks
// instead of leaving their buttons blank.
TEST(CaptionTexts, ShortFileKeepsTheBuiltInCaptionsItLacks)
{
    // Built straight from two parsed lines: entries 1 and 2 come from them, 3 to 86 keep their
    // built-in Italian, and 87, beyond the table, is empty.
    const CaptionTexts texts(parseCaptionEntries("Open\r\nSave\r\n"));
    EXPECT_EQ(texts.text(2), "Save");
    EXPECT_EQ(texts.text(3), "Unità di Misura");
    EXPECT_EQ(texts.text(75), "Visualizza");
    EXPECT_EQ(texts.text(76), "Verifiche");
    EXPECT_EQ(texts.text(86), "Esporta in .xlsx");
    EXPECT_EQ(texts.text(87), "");
}

// One entry serves controls written differently in the windows: the
// Italian text gives each its own, another language the same text to all.
TEST(CaptionTexts, TheItalianEntryKeepsEachControlsOwnText)
{
    struct Case { const char* window; const char* control; const char* italian; const char* english; };
    const Case cases[] = {
        {"Vertici", "Command1", "CONFERMA", "CONFIRM"},
        {"clss", "Command1", "Conferma", "CONFIRM"},
        {"MatAcc", "Command1", "Conferma", "CONFIRM"},
        {kMainWindowName, "Command18(0)", " Esporta in .xls", "Export to .xls"},
        {kMainWindowName, "Excel_Dominio(1)", "Esporta in .xls", "Export to .xls"},
        {kMainWindowName, "Label1(0)", " Sforzo normale", "Axial Force"},
        {kMainWindowName, "Frame1", "Baricentro Geometrico ", "Geometric Centroid"},
        {kMainWindowName, "Command6", "Visualizza Sezione", "Draw Section"},
        {kMainWindowName, "Command7", "Visualizza", "Show"},
        {kMainWindowName, "Command8", "Visualizza ", "Show"},
        {"Vertici", "Label13", "Unità di misura:", "Units"},
    };
    // A default-constructed CaptionTexts holds the built-in Italian, so each control's Italian
    // text is checked both with and without the shipped Ita.ini.
    const CaptionTexts builtIn;
    const CaptionTexts italian = loadCaptions(kShipped, LanguageCode::Italian);
    const CaptionTexts english = loadCaptions(kShipped, LanguageCode::English);
    // Controls that share one entry keep their own Italian spelling, stray blanks included ("
    // Esporta in .xls"), while English gives them all the single text from Eng.ini.
    for (const Case& c : cases) {
        const CaptionTarget* target = targetOf(c.window, c.control);
        ASSERT_TRUE(target) << c.window << " " << c.control;
        EXPECT_EQ(builtIn.textFor(*target), c.italian) << c.control;
        EXPECT_EQ(italian.textFor(*target), c.italian) << c.control;
        EXPECT_EQ(english.textFor(*target), c.english) << c.control;
    }
}

TEST(CaptionTable, NamesWindowControlAndBuiltInTextOfEveryRow)
{
    std::set<std::string> windows;
    // Every row must name a control and an entry that has built-in text; the set of windows
    // gathered here must equal the nine listed below, no more and no fewer.
    for (const CaptionTarget& t : captionTable()) {
        EXPECT_FALSE(std::string(t.control).empty());
        EXPECT_FALSE(builtInCaption(t.entry).empty()) << "entry " << t.entry;
        windows.insert(t.window);
    }
    const std::set<std::string> expected{kMainWindowName, "Vertici", "Acciaio", "frp", "MatFRP",
                                         "clss", "MatAcc", "frmdominio", "Verifiche"};
    EXPECT_EQ(windows, expected);
    // Entries read and not used.
    const auto used = usedCaptionEntries();
    // These entries are read from every caption file, but no control takes its caption from them.
    for (int unused : {40, 41, 42, 43, 44, 45, 46, 47, 65, 66, 72})
        EXPECT_EQ(std::count(used.begin(), used.end(), unused), 0) << unused;
}

TEST(LanguageCode, ReadsOneNumberAndTakesItalianOtherwise)
{
    struct Case { const char* name; std::optional<std::string> file; LanguageCode code; };
    const Case cases[] = {
        {"missing", std::nullopt, LanguageCode::Italian},
        {"Italian", " 1 \r\n", LanguageCode::Italian},
        {"English", " 2 \r\n", LanguageCode::English},
        {"Spanish bare", "3", LanguageCode::Spanish},
        {"English with LF", "2\n", LanguageCode::English},
        {"four", " 4 \r\n", LanguageCode::Italian},
        {"zero", " 0 \r\n", LanguageCode::Italian},
        {"fraction", " 2.5 \r\n", LanguageCode::Italian},
        {"letters", "due\r\n", LanguageCode::Italian},
        {"empty", "", LanguageCode::Italian},
    };
    // Each case gets a fresh folder; a case with no file content writes no lingua.txt. Only a
    // whole number from 1 to 3 selects a language, so "4", "0", "2.5", "due" and an empty file all
    // give Italian.
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.file) writeBytes(folder.path() / "lingua.txt", *c.file);
        EXPECT_EQ(readLanguageCode(folder.path()), c.code) << c.name;
    }
}

TEST(LanguageCode, WrittenAsANumberOnItsOwnLine)
{
    TempFolder folder;
    const fs::path language = folder.path() / "Language";
    for (LanguageCode code : {LanguageCode::Spanish, LanguageCode::English, LanguageCode::Italian}) {
        // The Language folder does not exist before the first write, and the write still succeeds.
        // Spanish, English and Italian are written in turn, so each write must replace the one
        // before; the stored form is the number padded by one blank on each side, then CRLF.
        ASSERT_TRUE(writeLanguageCode(language, code));
        EXPECT_EQ(bytesOf(language / "lingua.txt"), " " + std::to_string(int(code)) + " \r\n");
        EXPECT_EQ(readLanguageCode(language), code);
    }
}

TEST(ShippedFiles, StoredChoiceIsItalian)
{
    // The folder beside the program may hold the engineer's choice; the
    // shipped file holds Italian.
    EXPECT_EQ(bytesOf(fs::path(VELMORA_TEST_DATA_DIR) / "../../../app/lang/Language/lingua.txt"), " 1 \r\n");
}
