// Interface languages: language code file, caption files and caption table.
#include "app/lang/language.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

#include "exchange/whole_file.h"

namespace velmora {
namespace {

using Role = CaptionRole;
// Short names that keep each row of kTable on one line.
constexpr Role kCaption = CaptionRole::Caption;
constexpr Role kTip = CaptionRole::ToolTip;
// Rows for controls of the main window give this object name as their window.
constexpr const char* kMain = kMainWindowName;

// The built-in Italian text of each entry, from entry 1. The entries no
// control uses are empty. Entry 75 is this program's own: the short caption
// of the result view buttons, which would otherwise share entry 7 with
// "Visualizza Sezione". Entries 76 to 79 serve the load-case checks and the
// ultimate state picture, which this program adds to the results band, and
// 80 to 86 the buttons of the load-case window.
const char* const kBuiltIn[] = {
    "Apri",                                      // 1
    "Salva",                                     // 2
    "Unità di Misura",                           // 3
    "Dati",                                      // 4
    "Costruisci Sezione",                        // 5
    "Aggiungi Acciaio",                          // 6
    "Visualizza Sezione",                        // 7
    "Baricentro Geometrico",                     // 8
    "Area",                                      // 9
    "Definisci Cls",                             // 10
    "Definsici Acciaio",                         // 11
    "Sforzo normale",                            // 12
    "Tolleranza",                                // 13
    "Elaborazioni",                              // 14
    "Momenti Ultmi",                             // 15
    "Dominio Mx-My",                             // 16
    "Diagramma Momento Curvatura",               // 17
    "Visualizza Diagramma Complessivo",          // 18
    "Visualizza Componente X",                   // 19
    "Visualizza Componente Y",                   // 20
    "Forma:",                                    // 21
    "Qualsiasi",                                 // 22
    "Circolare",                                 // 23
    "Vertici della Sezione",                     // 24
    "Diametro",                                  // 25
    "CONFERMA",                                  // 26
    "N° Barre di Acciaio",                       // 27
    "SEZIONE CIRCOLARE",                         // 28
    "Copriferro",                                // 29
    "Area",                                      // 30
    "Calcola Posizione",                         // 31
    "Aggiungi  Armatura non distribuita?",       // 32
    "Si",                                        // 33
    "No",                                        // 34
    "Quantità",                                  // 35
    "Tipo di Legame",                            // 36
    "ESCI",                                      // 37
    "VERIFICA",                                  // 38
    "VISUALIZZA",                                // 39
    "", "", "", "", "", "", "", "",              // 40 to 47
    "Inserire le coordinate dei vertici della sezione",                                    // 48
    "Inserire le coordinate dei baricentri delle barre di acciaio e le rispettive aree",   // 49
    "Visualizza la sezione costruita",                                                     // 50
    "Inserire il legame costitutivo del calcestruzzo",                                     // 51
    "Inserire il legame costitutivo dell'acciaio",                                         // 52
    "Avvia il calcolo dei momenti ultimi",                                                 // 53
    "Visualizza i valori dei Momenti Ultimi",                                              // 54
    "Avvia la costruzione del dominio di interazione",                                     // 55
    "Visualizza il dominio di interazione",                                                // 56
    "Avvia la costruzione del diagramma Momento-Curvatura",                                // 57
    "Visualizza il diagramma Momento-Curvatura",                                           // 58
    "N° Barre di Acciaio",                       // 59
    "Aggiungi Fibre",                            // 60
    "Definisci Fibre",                           // 61
    "Modulo Elastico",                           // 62
    "Deformazione Ultima",                       // 63
    "N° di Segmenti",                            // 64
    "", "",                                      // 65, 66
    "Inserire il legame costitutivo e dare invio per attivare i relativi parametri",       // 67
    "Caratteristiche Meccaniche Fibre",          // 68
    "Caratteristiche Geometriche Fibre",         // 69
    "Esporta in .xls",                           // 70
    "Rettangolare",                              // 71
    "",                                          // 72
    "Lingua",                                    // 73
    "Inserire il valore dell'angolo di sollecitazione esterna",                            // 74
    "Visualizza",                                // 75
    "Verifiche",                                 // 76
    "Stato ultimo",                              // 77
    "Verifica di una tabella di casi di carico (N, Mx, My): per ogni caso il momento resistente nella sua "
    "direzione e l'utilizzo",                    // 78
    "Visualizza lo stato ultimo: asse neutro, zona compressa, deformazioni e tensioni delle barre",   // 79
    "Aggiungi riga",                             // 80
    "Elimina righe",                             // 81
    "Incolla",                                   // 82
    "Calcola",                                   // 83
    "Annulla",                                   // 84
    "Copia",                                     // 85
    "Esporta in .xlsx",                          // 86
};
// Entries numbered past the end of kBuiltIn get an empty built-in text from builtInCaption.
constexpr int kBuiltInEntries = int(std::size(kBuiltIn));

// Entry, window, control, what it sets, and the control's own built-in text
// where it is written otherwise than the entry's.
const CaptionTarget kTable[] = {
    {1, kMain, "mnuApri", kCaption},
    {2, kMain, "mnuSalva", kCaption},
    {3, kMain, "Command9", kCaption},
    {3, "Vertici", "Label13", kCaption, "Unità di misura:"},
    {3, "Acciaio", "Label13", kCaption, "Unità di misura:"},
    {3, "MatAcc", "Label13", kCaption, "Unità di misura:"},
    {3, "clss", "Label7", kCaption, "Unità di misura:"},
    {4, kMain, "Label11", kCaption},
    {5, kMain, "Command5", kCaption},
    {6, kMain, "Command2(4)", kCaption},
    {7, kMain, "Command6", kCaption},
    {8, kMain, "Frame1", kCaption, "Baricentro Geometrico "},
    {9, kMain, "Frame2", kCaption},
    {10, kMain, "Command14", kCaption},
    {11, kMain, "Command15", kCaption},
    {12, kMain, "Label1(0)", kCaption, " Sforzo normale"},
    {13, kMain, "Label1(2)", kCaption},
    {14, kMain, "Label7(0)", kCaption},
    {15, kMain, "Command1(0)", kCaption},
    {16, kMain, "Command4", kCaption},
    {17, kMain, "Command3", kCaption},
    {18, kMain, "momen", kCaption},
    {19, kMain, "Command11", kCaption},
    {20, kMain, "Command12", kCaption},
    {21, "Vertici", "Label2", kCaption},
    {22, "Vertici", "Label3", kCaption},
    {23, "Vertici", "Label4", kCaption},
    {24, "Vertici", "Label1(2)", kCaption},
    {25, "Vertici", "Label1(0)", kCaption},
    {26, "Vertici", "Command1", kCaption},
    {26, "Acciaio", "Command1", kCaption},
    {26, "frp", "Command1", kCaption},
    {26, "MatFRP", "Command1", kCaption},
    {26, "clss", "Command1", kCaption, "Conferma"},
    {26, "MatAcc", "Command1", kCaption, "Conferma"},
    {27, "Acciaio", "Label1(5)", kCaption},
    {28, "Acciaio", "Label1(4)", kCaption},
    {29, "Acciaio", "Label1(6)", kCaption},
    {30, "Acciaio", "Label1(11)", kCaption},
    {31, "Acciaio", "Command2", kCaption},
    {32, "Acciaio", "Label1(7)", kCaption},
    {33, "Acciaio", "Label1(8)", kCaption},
    {34, "Acciaio", "Label1(9)", kCaption},
    {35, "Acciaio", "Label1(10)", kCaption},
    {36, "clss", "Label1(1)", kCaption},
    {36, "MatAcc", "Label1(1)", kCaption},
    {37, kMain, "Command10", kCaption},
    {38, "frmdominio", "Label4", kCaption},
    {39, "frmdominio", "Command1", kCaption},
    {48, kMain, "Command5", kTip},
    {49, kMain, "Command2(4)", kTip},
    {50, kMain, "Command6", kTip},
    {51, kMain, "Command14", kTip},
    {52, kMain, "Command15", kTip, "Inserire il legame costitutivo dell'acciaio "},
    {53, kMain, "Command1(0)", kTip},
    {54, kMain, "Command8", kTip},
    {55, kMain, "Command4", kTip},
    {56, kMain, "Command7", kTip},
    {57, kMain, "Command3", kTip},
    {58, kMain, "momen", kTip},
    {58, kMain, "Command11", kTip},
    {58, kMain, "Command12", kTip},
    {59, "Acciaio", "Label1(2)", kCaption},
    // The two FRP buttons have no tooltip of their own; other languages give
    // them their caption as tooltip.
    {60, kMain, "Command13", kCaption},
    {60, kMain, "Command13", kTip, ""},
    {61, kMain, "Command17", kCaption},
    {61, kMain, "Command17", kTip, ""},
    {62, "MatFRP", "Label1(5)", kCaption},
    {63, "MatFRP", "Label1(6)", kCaption},
    {64, "frp", "Label1(2)", kCaption},
    {67, "clss", "Label8", kCaption},
    {67, "clss", "Text1(2)", kTip},
    {67, "MatAcc", "Text1(0)", kTip},
    {67, "frp", "Text2", kTip},
    {67, "Vertici", "Text2", kTip},
    {68, "MatFRP", "Label1(0)", kCaption},
    {69, "frp", "Label1(4)", kCaption},
    {70, kMain, "Command18(0)", kCaption, " Esporta in .xls"},
    {70, kMain, "Excel_Dominio(1)", kCaption},
    {71, "Vertici", "Label6", kCaption},
    {73, kMain, "mnuLingua", kCaption},
    {74, kMain, "Label18", kCaption},
    {75, kMain, "Command7", kCaption},
    {75, kMain, "Command8", kCaption, "Visualizza "},
    {76, kMain, "CommandVerifiche", kCaption},
    {76, kMain, "mnuVerifiche", kCaption},
    {77, kMain, "CommandStato", kCaption},
    {78, kMain, "CommandVerifiche", kTip},
    {78, kMain, "mnuVerifiche", kTip, "Verifica di una tabella di casi di carico (N, Mx, My)"},
    {79, kMain, "CommandStato", kTip},
    {80, "Verifiche", "CommandAggiungi", kCaption},
    {81, "Verifiche", "CommandElimina", kCaption},
    {82, "Verifiche", "CommandIncolla", kCaption},
    {82, "Verifiche", "mnuIncollaCasi", kCaption},
    {83, "Verifiche", "CommandCalcola", kCaption},
    {84, "Verifiche", "CommandAnnulla", kCaption},
    {85, "Verifiche", "CommandCopia", kCaption},
    {85, "Verifiche", "mnuCopiaCasi", kCaption},
    {86, "Verifiche", "CommandEsporta", kCaption},
};

// Each row names a window and control as kTable does, and in its third field the control of this
// program's window that carries that caption. For example, the text set for the Vertici window's
// Label3 goes on its Option1.
const CaptionAlias kAliases[] = {
    {"Vertici", "Label3", "Option1"},
    {"Vertici", "Label4", "Option2"},
    {"Vertici", "Label6", "Option3"},
    {"Acciaio", "Label1(4)", "Frame1"},
    {"Acciaio", "Label1(8)", "Option1"},
    {"Acciaio", "Label1(9)", "Option2"},
    {"clss", "Label1(1)", "Label1(0)"},
    {"MatAcc", "Label1(1)", "Label1(0)"},
    {"clss", "Label8", "Label3"},
    {"frp", "Label1(4)", "Heading"},
    {"MatFRP", "Label1(0)", "Heading"},
};

// The texts are kept as UTF-8 in the program and as Latin-1 in the files.
std::string latin1ToUtf8(const std::string& latin1)
{
    // Each Latin-1 byte is the Unicode code point of the same value, so bytes below 0x80 stay
    // single and the others become two UTF-8 bytes.
    std::string out;
    // The extra eighth allows for a few accented letters; more only make the string grow again.
    out.reserve(latin1.size() + latin1.size() / 8);
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += char(c);
        } else {
            // E.g. 0xE0 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x20 = 0xA0.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A caption file saved as UTF-8 by an editor is taken as such: Latin-1 text
// with accented letters is hardly ever valid UTF-8 as well.
bool isUtf8WithAccents(const std::string& text)
{
    // Answers true only when every byte sequence is well-formed UTF-8 and at least one sequence is
    // longer than a byte. Plain ASCII answers false and takes the Latin-1 path, which leaves it
    // unchanged.
    bool accents = false;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The length comes from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives
        // 3 and 11110xxx gives 4. A stray continuation byte or a higher lead byte gives 0, and the
        // text is taken as Latin-1.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text also counts as not UTF-8.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        accents = accents || length > 1;
        i += length;
    }
    return accents;
}

// The run's language and captions live in function-local statics, built on first use. They start
// as Italian with the built-in captions until setCurrentLanguage replaces them.
LanguageCode& codeOfRun()
{
    static LanguageCode code = LanguageCode::Italian;
    return code;
}

CaptionTexts& captionsOfRun()
{
    static CaptionTexts captions;
    return captions;
}

}  // namespace

std::filesystem::path languageFolder(const std::filesystem::path& programFolder)
{
    return programFolder / "Language";
}

LanguageCode readLanguageCode(const std::filesystem::path& folder)
{
    // Without readable bytes the language stays Italian.
    const std::optional<std::string> bytes = readWholeFile(folder / "lingua.txt");
    if (!bytes) return LanguageCode::Italian;
    std::istringstream in(*bytes);
    // Reading a double skips the leading blank and line end, so " 2 " and "2.0" both give English;
    // "4" or text that is not a number gives Italian.
    double number = 0;
    if (!(in >> number)) return LanguageCode::Italian;
    if (number == 2) return LanguageCode::English;
    if (number == 3) return LanguageCode::Spanish;
    return LanguageCode::Italian;
}

bool writeLanguageCode(const std::filesystem::path& folder, LanguageCode code)
{
    std::error_code ignored;
    // A folder that cannot be created is not reported here; the write that follows then decides
    // the result.
    std::filesystem::create_directories(folder, ignored);
    // E.g. English is written as " 2 " followed by CR LF.
    return writeWholeFile(folder / "lingua.txt", " " + std::to_string(int(code)) + " \r\n");
}

std::string captionFileName(LanguageCode code)
{
    // A code outside the three named values falls through to Ita.ini.
    switch (code) {
    case LanguageCode::English: return "Eng.ini";
    case LanguageCode::Spanish: return "Esp.ini";
    case LanguageCode::Italian: break;
    }
    return "Ita.ini";
}

std::vector<std::string> parseCaptionEntries(const std::string& bytes)
{
    // The whole file is judged at once, so every entry is treated alike, as UTF-8 or as Latin-1.
    const bool utf8 = isUtf8WithAccents(bytes);
    const std::string bom = "\xEF\xBB\xBF";
    // The byte-order mark is itself a valid three-byte sequence. A well-formed UTF-8 file that
    // starts with it is therefore always taken as UTF-8, and the mark is dropped so the first
    // entry does not carry it.
    const std::string text = utf8 && bytes.compare(0, bom.size(), bom) == 0 ? bytes.substr(bom.size()) : bytes;
    std::vector<std::string> entries;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Callers check k < n before calling this.
    auto atLineEnd = [&](std::size_t k) { return text[k] == '\n' || text[k] == '\r'; };
    // Steps over one line end, CRLF or LF.
    auto skipLineEnd = [&](std::size_t k) {
        if (k < n && text[k] == '\r') ++k;
        if (k < n && text[k] == '\n') ++k;
        return k;
    };
    // Stops at kMostCaptionEntries entries; the rest of the file is ignored. An empty text gives
    // no entries at all.
    while (i < n && int(entries.size()) < kMostCaptionEntries) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        std::string entry;
        // A quoted entry keeps its commas. E.g. the line   "a, b" x,c   gives "a, b", drops " x",
        // and then gives "c".
        if (i < n && text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            // Without a closing quote the entry runs to the end of the text, line ends included.
            const std::size_t end = close == std::string::npos ? n : close;
            entry = text.substr(i + 1, end - i - 1);
            // Steps past the closing quote, so that the skip below drops the text after it up to a
            // comma or a line end.
            i = end == n ? n : end + 1;
            while (i < n && text[i] != ',' && !atLineEnd(i)) ++i;
        } else {
            const std::size_t start = i;
            while (i < n && text[i] != ',' && !atLineEnd(i)) ++i;
            entry = text.substr(start, i - start);
        }
        // A comma that is not in quotes always ends an entry, so a line such as a,b counts as two
        // entries and shifts the numbers of all later ones.
        entries.push_back(utf8 ? entry : latin1ToUtf8(entry));
        // After a comma the next entry starts on the same line. Otherwise one line end is stepped
        // over, so an empty line gives an empty entry, and a final line end adds none because i
        // reaches n.
        i = (i < n && text[i] == ',') ? i + 1 : skipLineEnd(i);
    }
    return entries;
}

std::optional<std::vector<std::string>> readCaptionFile(const std::filesystem::path& file)
{
    // Only a regular file: a folder or a FIFO under the name reads as a
    // missing file, and the built-in captions stay.
    const std::optional<std::string> text = readWholeFile(file);
    // An empty file is not this case: it gives an empty list, and every entry then falls back to
    // its built-in text.
    if (!text) return std::nullopt;
    return parseCaptionEntries(*text);
}

// The span views the static table, so it stays valid for the whole run.
std::span<const CaptionTarget> captionTable() { return kTable; }

std::span<const CaptionAlias> captionAliases() { return kAliases; }

std::string builtInCaption(int entry)
{
    // Entry 0, negative entries and entries past the list's end all give an empty text.
    return entry >= 1 && entry <= kBuiltInEntries ? kBuiltIn[entry - 1] : "";
}

std::vector<int> usedCaptionEntries()
{
    std::set<int> used;
    // The set drops the repeated entries (26 has six rows) and keeps them in increasing order.
    for (const CaptionTarget& t : kTable) used.insert(t.entry);
    return {used.begin(), used.end()};
}

std::string CaptionTexts::text(int entry) const
{
    // The file's entry is used whenever the file reaches it, even when empty, so an empty line
    // blanks that caption.
    if (entries_ && entry >= 1 && entry <= int(entries_->size())) return (*entries_)[std::size_t(entry - 1)];
    // A file that ends early leaves the built-in caption rather than a blank
    // button.
    return builtInCaption(entry);
}

std::string CaptionTexts::textFor(const CaptionTarget& target) const
{
    std::string text = this->text(target.entry);
    // The control's variant wins only when the entry equals the built-in text. E.g. with the
    // Italian file, entry 26 reads "CONFERMA" and clss's Command1 gets "Conferma". A file whose
    // entry 26 reads otherwise sets that text on every row of the entry. Entry 60's tooltip rows
    // stay empty with the Italian text but take a translated caption. Without a file the variant
    // always applies.
    if (target.builtIn && text == builtInCaption(target.entry)) return target.builtIn;
    return text;
}

CaptionTexts loadCaptions(const std::filesystem::path& folder, LanguageCode code)
{
    // A missing or unreadable file leaves the default, built-in captions.
    if (auto entries = readCaptionFile(folder / captionFileName(code))) return CaptionTexts(std::move(*entries));
    return {};
}

LanguageCode currentLanguage() { return codeOfRun(); }

const CaptionTexts& currentCaptions() { return captionsOfRun(); }

void setCurrentLanguage(LanguageCode code, CaptionTexts captions)
{
    codeOfRun() = code;
    // currentCaptions returns a reference to this same static, so holders of that reference see
    // the new captions after this call.
    captionsOfRun() = std::move(captions);
}

}  // namespace velmora
