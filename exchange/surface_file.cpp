/*
 * Writes superficie.out text: surfaceHeader gives the column titles and appendSurfaceLine adds one
 * point per call beneath them.
 */
#include "exchange/surface_file.h"

#include "exchange/fields.h"

namespace velmora {

std::string surfaceHeader() { return tabSeparatedHeader({"livello", "N", "angolo", "Mx", "My", "convergente"}); }

void appendSurfaceLine(std::string& out, const SurfaceRecord& r)
{
    out += std::to_string(r.level);
    appendSignificantField(out, r.N);
    appendSignificantField(out, r.angle);
    if (r.converged) {
        appendSignificantField(out, r.Mx);
        appendSignificantField(out, r.My);
    } else {
        // The two tabs stand for the empty Mx and My fields, so the converged flag still lands in
        // the sixth field.
        out += "\t\t";
    }
    out += r.converged ? "\t1" : "\t0";
    out += kRecordEnd;
}

}  // namespace velmora
