// The solver's result files mom.out, DOM.out and cur.out: the solver's
// results turned into the records of each file, which exchange/ writes in
// its fixed layout (every record ends with CR LF), and the replacement of
// a file's content.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "exchange/curvature_file.h"
#include "exchange/domain_file.h"
#include "exchange/fields.h"
#include "exchange/input_file.h"
#include "exchange/moment_file.h"
#include "exchange/whole_file.h"
#include "solver/search/moment_curvature.h"
#include "solver/search/search.h"
#include "solver/section/tables.h"

namespace rz {

// Exchange file names of the working folder.
using velmora::kInputFileName;
using velmora::kMomentFileName;
using velmora::kDomainFileName;
using velmora::kCurvatureFileName;

// The fixed-width fields and record ends every result file is made of.
using velmora::appendFixed;
using velmora::appendInteger;
using velmora::appendSignificant;
using velmora::appendSignificantField;
using velmora::appendText;
using velmora::endRecord;
using velmora::holdsUnwrittenField;
using velmora::tabSeparatedHeader;

// The twelve values of a mom.out step record.
using StepRecord = velmora::MomentRecord;
using velmora::appendMomentRecord;

// mom.out after a moment-curvature run: the fibres 1..100 of the first FRP
// strip; missing fibres give 0 and 0.
void appendFrpFibreLines(std::string& out, const FrpFibres& frp);

// DOM.out: one block of the 60 domain points, numbered 1 to 60.
void appendDomainBlock(std::string& out, const PointResult (&points)[kDomainPoints]);

// cur.out: the title and zero records, then rows 20 down to 1, so the
// diagram reads from the smallest curvature to the ultimate.
void appendCurvatureFile(std::string& out, const CurvatureTable& table);

// The result files are found and replaced together as every file of the
// working folder is (exchange/whole_file.h).
using velmora::ResultFile;
using velmora::openForUpdate;
using velmora::replaceContent;
using velmora::replaceTogether;

}  // namespace rz
