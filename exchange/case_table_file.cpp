/*
 * Writes casi.out one case per line after a header, with tab-separated fields and numbers at 9
 * significant digits.
 */
#include "exchange/case_table_file.h"

#include "exchange/fields.h"

namespace velmora {

std::string caseTableHeader()
{
    return tabSeparatedHeader({"caso", "N", "Mx", "My", "MRx", "MRy", "utilizzo", "esito"});
}

void appendCaseTableLine(std::string& out, const CaseTableRecord& r)
{
    out += r.name;
    for (double v : {r.N, r.Mx, r.My}) appendSignificantField(out, v);
    if (r.hasCapacity) {
        appendSignificantField(out, r.MRx);
        appendSignificantField(out, r.MRy);
    } else {
        // Two tabs keep the empty MRx and MRy columns, so the verdict stays the eighth field.
        out += "\t\t";
    }
    if (r.hasUtilisation) appendSignificantField(out, r.utilisation);
    else out += '\t';
    out += '\t';
    out += r.verdict;
    out += kRecordEnd;
}

}  // namespace velmora
