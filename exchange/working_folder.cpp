#include "exchange/working_folder.h"


#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace velmora {

namespace fs = std::filesystem;

namespace {

bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// A whole token as a finite double; Fortran's D exponent read as E.
std::optional<double> parseToken(std::string_view token)
{
    std::string text(token);
    for (char& c : text)
        if (c == 'D' || c == 'd') c = 'E';
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

fs::path findExchangeFile(const fs::path& folder, std::string_view name)
{
    const fs::path exact = folder / fs::path(std::string(name));
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameNameIgnoringCase(it->path().filename().string(), name)) return it->path();
    }
    return exact;
}

ResultState resultState(const fs::path& folder, std::string_view name, bool solverRunning)
{
    if (solverRunning) return ResultState::Running;
    std::error_code ec;
    const fs::path result = findExchangeFile(folder, name);
    if (!fs::is_regular_file(result, ec)) return ResultState::Missing;
    const fs::path input = findExchangeFile(folder, "1.in");
    if (!fs::is_regular_file(input, ec)) return ResultState::Ready;
    const auto resultTime = fs::last_write_time(result, ec);
    if (ec) return ResultState::Missing;
    const auto inputTime = fs::last_write_time(input, ec);
    if (ec) return ResultState::Ready;
    return resultTime < inputTime ? ResultState::Stale : ResultState::Ready;
}

std::optional<std::vector<double>> readResultNumbers(std::string_view text, std::size_t count)
{
    std::vector<double> values;
    std::size_t i = 0;
    while (i < text.size() && (count == 0 || values.size() < count)) {
        while (i < text.size() && isSeparator(text[i])) ++i;
        if (i >= text.size()) break;
        std::size_t j = i;
        while (j < text.size() && !isSeparator(text[j])) ++j;
        const auto value = parseToken(text.substr(i, j - i));
        if (!value) return std::nullopt;
        values.push_back(*value);
        i = j;
    }
    if (count != 0 && values.size() < count) return std::nullopt;
    return values;
}

std::string_view afterFirstLine(std::string_view text)
{
    const auto end = text.find('\n');
    return end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
}

}  // namespace velmora
