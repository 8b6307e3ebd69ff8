// The solver's result files mom.out, DOM.out and cur.out: Fortran-style
// fixed-width fields, the record layouts, and the replacement of a file's
// content. Writers of one layout sit beside each other in result_files.cpp so
// a change of layout touches one place. Every record ends with CR LF.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/whole_file.h"
#include "solver/search/moment_curvature.h"
#include "solver/search/search.h"
#include "solver/section/tables.h"

namespace rz {

// Exchange file names of the working folder.
inline constexpr const char* kInputFileName = "1.in";
inline constexpr const char* kMomentFileName = "mom.out";
inline constexpr const char* kDomainFileName = "DOM.out";
inline constexpr const char* kCurvatureFileName = "cur.out";

// Fixed-point field Fw.d: right-aligned in w characters with exactly d
// decimals ("891." for 890.6 with d = 0); a value that does not fit fills the
// field with asterisks. Exact ties round away from zero.
void appendFixed(std::string& out, double value, int width, int decimals);
// Integer field Iw, right-aligned; asterisks when it does not fit.
void appendInteger(std::string& out, long long value, int width);
// Text field Aw: right-aligned; a longer text keeps its first w characters.
void appendText(std::string& out, std::string_view text, int width);
// A number with 9 significant digits ("%.9g"; -0 as 0): the tab-separated
// result files, whose values read back as written.
void appendSignificant(std::string& out, double value);
// A tab, then the number as appendSignificant writes it.
void appendSignificantField(std::string& out, double value);
// The header line of a tab-separated result file: the titles joined by
// tabs, CR LF ended.
std::string tabSeparatedHeader(std::initializer_list<const char*> titles);
// Record end: carriage return and line feed.
void endRecord(std::string& out);

// The twelve values of a mom.out step record.
struct StepRecord {
    double Mx = 0, My = 0, Mtot = 0;
    double h = 0, chi1 = 0, chi2 = 0;
    double epsc = 0, epss = 0;
    double Nmin = 0, Nmax = 0, Nc = 0;
    double NminFrp = 0;
};

// mom.out step record "(8F36.6,3f16.0)": eleven values on a 336-character line,
// the twelfth (tension limit with FRP) alone on a 36-character second line.
void appendStepRecord(std::string& out, const StepRecord& r);

// mom.out after a moment-curvature run: 100 lines "(12F19.6)" of strain and
// stress of fibres 1..100 of the first FRP strip; missing fibres give 0 and 0.
void appendFrpFibreLines(std::string& out, const FrpFibres& frp);

// DOM.out: one block of 60 records "(i4,2F16.2,3F16.12)", points 1 to 60.
void appendDomainBlock(std::string& out, const PointResult (&points)[kDomainPoints]);

// cur.out: the "(10a36)" title and zero records, then rows 20 down to 1
// "(11F36.9)", so the diagram reads from the smallest curvature to the ultimate.
void appendCurvatureFile(std::string& out, const CurvatureTable& table);

// The result files are found and replaced together as every file of the
// working folder is (exchange/whole_file.h).
using velmora::ResultFile;
using velmora::openForUpdate;
using velmora::replaceContent;
using velmora::replaceTogether;

// True when the text holds a field that is no number: asterisks of a value
// too wide for its field, NaN or Infinity.
bool holdsUnwrittenField(std::string_view text);

}  // namespace rz
