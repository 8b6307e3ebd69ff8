/*
 * Writes tensioni.out: a header of the 18 titles, then one line per case with its fields in
 * service_fields order. Every field after the name starts with a tab, so a value the case lacks
 * leaves an empty field and each line keeps its 18 fields.
 */
#include "exchange/service_file.h"

#include "exchange/fields.h"

namespace velmora {

namespace {

void emptyFields(std::string& out, int count) { out.append(std::size_t(count), '\t'); }

}  // namespace

std::string serviceHeader()
{
    std::string out;
    for (std::string_view title : kServiceTitles) {
        if (!out.empty()) out += '\t';
        out += title;
    }
    out += kRecordEnd;
    return out;
}

void appendServiceLine(std::string& out, const ServiceRecord& r)
{
    out += r.name;
    for (double v : {r.N, r.Mx, r.My}) appendSignificantField(out, v);
    if (!r.balanced) {
        emptyFields(out, 7);   // depth to cracked, and the tab before the verdict
        out += kServiceUnbalanced;
        // These seven tabs leave the seven fields after the verdict empty, so an unbalanced line
        // also has 18 fields.
        emptyFields(out, 7);
        out += kRecordEnd;
        return;
    }
    if (r.hasDepth) appendSignificantField(out, r.depth);
    else emptyFields(out, 1);
    appendSignificantField(out, r.sigmaC);
    if (r.hasBars) {
        appendSignificantField(out, r.sigmaSMin);
        appendSignificantField(out, r.sigmaSMax);
    } else {
        emptyFields(out, 2);
    }
    if (r.hasStrips) appendSignificantField(out, r.sigmaFMin);
    else emptyFields(out, 1);
    // The cracked flag is written as 0 or 1, with the tab that leads its field and the tab that
    // leads the verdict field.
    out += r.cracked ? "\t1\t" : "\t0\t";
    out += kServiceBalanced;
    appendSignificantField(out, r.xSigmaC);
    appendSignificantField(out, r.ySigmaC);
    if (r.hasBars) {
        out += '\t' + std::to_string(r.barMin) + '\t' + std::to_string(r.barMax);
    } else {
        emptyFields(out, 2);
    }
    if (r.hasDepth) {
        appendSignificantField(out, r.a);
        appendSignificantField(out, r.b);
        appendSignificantField(out, r.c);
    } else {
        emptyFields(out, 3);
    }
    out += kRecordEnd;
}

}  // namespace velmora
