/*
 * Writes and reads cur.out, the moment-curvature results. The writer puts ten titles in 36-column
 * fields, then a record of zeros, then each of the 20 steps at 9 decimals. The parser drops the
 * title line and accepts only exactly 21 whole records of ten numbers. The folder reader passes
 * the file through readReadyResult first and parses only the text that comes back.
 */
#include "exchange/curvature_file.h"

#include "exchange/fields.h"

namespace velmora {

namespace {

constexpr std::size_t kCurvatureFields = 10;
// "(10a36)" twice, then "(11F36.9)"
constexpr int kCurvatureWidth = 36;
constexpr int kCurvatureDecimals = 9;
constexpr const char* kCurvatureTitles[kCurvatureFields] = {"Mx",   "My", "Cur", "Curx", "Cury",
                                                            "Mtot", "X",  "Y",   "epss", "epsc"};

}  // namespace

void appendCurvatureFile(std::string& out, const CurvatureRecord (&steps)[exchange::kSteps])
{
    for (const char* title : kCurvatureTitles) appendText(out, title, kCurvatureWidth);
    endRecord(out);
    // The zero record is written as text "0" in every field, so the parser reads it back as ten
    // zeros and counts it as record 0 of 21.
    for (std::size_t i = 0; i < kCurvatureFields; ++i) appendText(out, "0", kCurvatureWidth);
    endRecord(out);
    for (const CurvatureRecord& r : steps) {
        for (double v : {r.mx, r.my, r.curvature, r.curvatureX, r.curvatureY, r.mtot, r.axisX, r.axisY,
                         r.steelStrain, r.concreteStrain})
            appendFixed(out, v, kCurvatureWidth, kCurvatureDecimals);
        endRecord(out);
    }
}

CurvatureRecords parseCurvatureRecords(std::string_view text)
{
    CurvatureRecords result;
    const auto numbers = readResultNumbers(afterFirstLine(text));
    if (!numbers) {
        result.status = RecordsStatus::NotNumeric;
        return result;
    }
    const std::size_t count = numbers->size() / kCurvatureFields;
    // A remainder means the last record was cut off. For example, 205 numbers give a count of 20
    // with 5 left over, so the status is Short before the count is compared.
    if (numbers->size() % kCurvatureFields != 0) {
        result.status = RecordsStatus::Short;
        return result;
    }
    if (count != kCurvatureRecordCount) {
        // With whole records, fewer than 21 is Short and more is Extra. For example, 220 numbers
        // make 22 records, which is Extra.
        result.status = count < kCurvatureRecordCount ? RecordsStatus::Short : RecordsStatus::Extra;
        return result;
    }
    result.records.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double* f = &(*numbers)[k * kCurvatureFields];
        result.records.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]});
    }
    result.status = RecordsStatus::Ok;
    return result;
}

CurvatureRecords readCurvatureRecords(const std::filesystem::path& folder, bool solverRunning)
{
    CurvatureRecords failed;
    // failed.status goes to readReadyResult, and failed is returned as it is when no text comes
    // back.
    const auto text = readReadyResult(folder, kCurvatureFileName, solverRunning, failed.status);
    return text ? parseCurvatureRecords(*text) : failed;
}

}  // namespace velmora
