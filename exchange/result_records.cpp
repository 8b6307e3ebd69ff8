/*
 * Turns the dom.out and cur.out texts of a working folder into records, or into a RecordsStatus
 * that says why there are none. readyText first judges the file through resultState and reads it
 * only when it is Ready. The parse functions then read every number, check that the numbers fall
 * into whole records and that the record count is what one finished run writes, and only then fill
 * the records, so a caller never gets part of a file. For dom.out, the expected block count comes
 * from the concrete law found in 1.in.
 */
#include "exchange/result_records.h"

#include "exchange/working_folder.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmora {

namespace {

constexpr std::size_t kDomainFields = 6;
constexpr std::size_t kCurvatureFields = 10;

RecordsStatus statusOf(ResultState state)
{
    switch (state) {
    case ResultState::Ready: return RecordsStatus::Ok;
    case ResultState::Missing: return RecordsStatus::Missing;
    case ResultState::Stale: return RecordsStatus::Stale;
    case ResultState::Running: return RecordsStatus::Running;
    }
    // Reached only for a ResultState value outside the four cases, which is treated as no file.
    return RecordsStatus::Missing;
}

// Every number of `text` in groups of `fields`: a status other than Ok when a
// token is not a number or the last group is cut off.
RecordsStatus readGroups(std::string_view text, std::size_t fields, std::vector<double>& numbers)
{
    auto read = readResultNumbers(text);
    if (!read) return RecordsStatus::NotNumeric;
    numbers = std::move(*read);
    // An empty text passes as Ok with no numbers; both parsers then turn a record count of zero
    // into Short.
    return numbers.size() % fields == 0 ? RecordsStatus::Ok : RecordsStatus::Short;
}

// The file's text when the file can be shown as the answer to the last request.
template <typename Records>
std::optional<std::string> readyText(const std::filesystem::path& folder, std::string_view name,
                                     bool solverRunning, Records& failed)
{
    // The status is set on every path, and it stays Ok only when a text is returned, so a caller
    // can return `failed` whenever the text is missing.
    failed.status = statusOf(resultState(folder, name, solverRunning));
    if (failed.status != RecordsStatus::Ok) return std::nullopt;
    auto text = readWholeFile(findExchangeFile(folder, name));
    if (!text) failed.status = RecordsStatus::Unreadable;
    return text;
}

}  // namespace

std::optional<std::size_t> domainBlocksOfInput(std::string_view input)
{
    // 1.in: three title lines, N, ex and ey with their labels, the vertex
    // count with its label, the header, n vertices and the closing one, the
    // label CLS and then the concrete law's code.
    constexpr std::size_t kVertexCountLine = 10;
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        lines.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const auto numberOn = [&](std::size_t line) -> std::optional<double> {
        if (line >= lines.size()) return std::nullopt;
        const auto values = readResultNumbers(lines[line]);
        if (!values || values->size() != 1) return std::nullopt;
        return values->front();
    };
    const auto vertices = numberOn(kVertexCountLine);
    if (!vertices || !(*vertices >= 0.0 && *vertices <= 1000.0) || *vertices != std::floor(*vertices))
        return std::nullopt;
    const auto law = numberOn(kVertexCountLine + 2 + std::size_t(*vertices) + 1 + 1);
    if (!law) return std::nullopt;
    return *law == 7.0 || *law == 8.0 ? kDomainStepBlocks : 1;
}

DomainRecords parseDomainRecords(std::string_view text, std::optional<std::size_t> expectedBlocks)
{
    DomainRecords result;
    std::vector<double> numbers;
    result.status = readGroups(text, kDomainFields, numbers);
    if (result.status != RecordsStatus::Ok) return result;
    const std::size_t count = numbers.size() / kDomainFields;
    if (count == 0 || count % kDomainPointsPerBlock != 0) {
        result.status = RecordsStatus::Short;
        return result;
    }
    // Whole blocks, as many as the run writes: a file cut at a block's end
    // is no finished run either.
    const std::size_t found = count / kDomainPointsPerBlock;
    // When the law is known, the block count must match it exactly; without it, either shape of a
    // finished run is accepted. Example: with no law, 5 blocks give Short (fewer than 20) and 21
    // give Extra; with law 7, a single block gives Short.
    const bool finished = expectedBlocks ? found == *expectedBlocks : found == 1 || found == kDomainStepBlocks;
    if (!finished) {
        result.status = found < expectedBlocks.value_or(kDomainStepBlocks) ? RecordsStatus::Short : RecordsStatus::Extra;
        return result;
    }
    std::vector<std::vector<DomainRecord>> blocks(count / kDomainPointsPerBlock);
    for (std::size_t k = 0; k < count; ++k) {
        const double* f = &numbers[k * kDomainFields];
        // Point numbers restart in each block, so record 61 must read 1 again. The comparison is
        // made on the double, so the int conversion below only ever sees 1 to 60.
        const auto expected = static_cast<double>(k % kDomainPointsPerBlock + 1);
        if (f[0] != expected) {
            result.status = RecordsStatus::Misnumbered;
            return result;
        }
        blocks[k / kDomainPointsPerBlock].push_back(
            {static_cast<int>(f[0]), f[1], f[2], f[3], f[4], f[5]});
    }
    result.blocks = std::move(blocks);
    return result;
}

DomainRecords readDomainRecords(const std::filesystem::path& folder, bool solverRunning)
{
    DomainRecords failed;
    const auto text = readyText(folder, "dom.out", solverRunning, failed);
    if (!text) return failed;
    const auto input = readWholeFile(findExchangeFile(folder, "1.in"));
    // When 1.in cannot be read there is no expected block count, and dom.out is judged by the two
    // finished shapes alone.
    return parseDomainRecords(*text, input ? domainBlocksOfInput(*input) : std::nullopt);
}

CurvatureRecords parseCurvatureRecords(std::string_view text)
{
    CurvatureRecords result;
    std::vector<double> numbers;
    // The title line is skipped first, because its words are not numbers and would make the whole
    // file NotNumeric.
    result.status = readGroups(afterFirstLine(text), kCurvatureFields, numbers);
    if (result.status != RecordsStatus::Ok) return result;
    const std::size_t count = numbers.size() / kCurvatureFields;
    if (count != kCurvatureRecordCount) {
        result.status = count < kCurvatureRecordCount ? RecordsStatus::Short : RecordsStatus::Extra;
        return result;
    }
    result.records.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double* f = &numbers[k * kCurvatureFields];
        result.records.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]});
    }
    return result;
}

CurvatureRecords readCurvatureRecords(const std::filesystem::path& folder, bool solverRunning)
{
    CurvatureRecords failed;
    const auto text = readyText(folder, "cur.out", solverRunning, failed);
    return text ? parseCurvatureRecords(*text) : failed;
}

}  // namespace velmora
