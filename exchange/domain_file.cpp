/*
 * Writes and reads DOM.out, the Mx-My interaction domain. The writer appends one block of 60
 * points per step in the layout "(i4,2F16.2,3F16.12)". The concrete law in 1.in fixes how many
 * blocks a finished run writes. The parser accepts only whole blocks, in that number, with points
 * numbered 1 to 60 in each block. The folder reader joins readReadyResult with the input file,
 * which it reads only after the result text is there.
 */
#include "exchange/domain_file.h"

#include "exchange/fields.h"
#include "exchange/input_file.h"

namespace velmora {

namespace {

constexpr std::size_t kDomainFields = 6;
// "(i4,2F16.2,3F16.12)"
constexpr int kPointNumberWidth = 4;
constexpr int kDomainWidth = 16;
constexpr int kDomainMomentDecimals = 2;
constexpr int kDomainCurvatureDecimals = 12;

}  // namespace

void appendDomainBlock(std::string& out, const DomainRecord (&points)[kDomainPointsPerBlock])
{
    for (const DomainRecord& p : points) {
        appendInteger(out, p.point, kPointNumberWidth);
        appendFixed(out, p.mx, kDomainWidth, kDomainMomentDecimals);
        appendFixed(out, p.my, kDomainWidth, kDomainMomentDecimals);
        for (double v : {p.curvature, p.curvatureX, p.curvatureY})
            appendFixed(out, v, kDomainWidth, kDomainCurvatureDecimals);
        endRecord(out);
    }
}

std::optional<std::size_t> domainBlocksOfInput(std::string_view input)
{
    const auto law = concreteLawOfInput(input);
    if (!law) return std::nullopt;
    // Laws 7 and 8 write kDomainStepBlocks blocks, one per value of eps2; every other law writes
    // one block.
    return *law == 7.0 || *law == 8.0 ? kDomainStepBlocks : 1;
}

DomainRecords parseDomainRecords(std::string_view text, std::optional<std::size_t> expectedBlocks)
{
    DomainRecords result;
    const auto numbers = readResultNumbers(text);
    if (!numbers) {
        result.status = RecordsStatus::NotNumeric;
        return result;
    }
    const std::size_t count = numbers->size() / kDomainFields;
    // A count of zero rejects an empty text. For example, 366 numbers make 61 records, which is
    // not a whole block, so the status is Short.
    if (numbers->size() % kDomainFields != 0 || count == 0 || count % kDomainPointsPerBlock != 0) {
        result.status = RecordsStatus::Short;
        return result;
    }
    // Whole blocks, as many as the run writes: a file cut at a block's end
    // is no finished run either.
    const std::size_t found = count / kDomainPointsPerBlock;
    // Without an expected count, either block count a finished run can write is accepted.
    const bool finished = expectedBlocks ? found == *expectedBlocks : found == 1 || found == kDomainStepBlocks;
    if (!finished) {
        // The count is measured against the expected one or, without it, kDomainStepBlocks. For
        // example, 5 blocks without 1.in are Short and 25 are Extra.
        result.status = found < expectedBlocks.value_or(kDomainStepBlocks) ? RecordsStatus::Short : RecordsStatus::Extra;
        return result;
    }
    std::vector<std::vector<DomainRecord>> blocks(found);
    for (std::size_t k = 0; k < count; ++k) {
        const double* f = &(*numbers)[k * kDomainFields];
        // Point numbers start again at 1 in each block, so record k = 60 must read 1.
        const auto expected = static_cast<double>(k % kDomainPointsPerBlock + 1);
        if (f[0] != expected) {
            result.status = RecordsStatus::Misnumbered;
            return result;
        }
        blocks[k / kDomainPointsPerBlock].push_back(
            {static_cast<int>(f[0]), f[1], f[2], f[3], f[4], f[5]});
    }
    result.status = RecordsStatus::Ok;
    result.blocks = std::move(blocks);
    return result;
}

DomainRecords readDomainRecords(const std::filesystem::path& folder, bool solverRunning)
{
    DomainRecords failed;
    const auto text = readReadyResult(folder, kDomainFileName, solverRunning, failed.status);
    if (!text) return failed;
    // A missing or unreadable 1.in leaves the expected block count open instead of failing the
    // read.
    const auto input = readWholeFile(findExchangeFile(folder, kInputFileName));
    return parseDomainRecords(*text, input ? domainBlocksOfInput(*input) : std::nullopt);
}

}  // namespace velmora
