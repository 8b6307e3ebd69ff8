// The solver's main program as a library function: the order of all work of
// one run in a working folder, from reading 1.in to the closing output.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

namespace rz {

// Exit statuses of a run.
inline constexpr int kExitNormal = 0;             // results written (also without convergence)
inline constexpr int kExitFileError = 1;          // 1.in missing, or a result file not writable
inline constexpr int kExitBadInput = 2;           // 1.in malformed or beyond the tables
inline constexpr int kExitAxialForceRejected = 3; // N outside the section's axial capacity

// Reads an input file of the working folder whole. Only a regular file is
// read: a folder, a FIFO or a device of that name is refused before it is
// opened (a FIFO would block the run for ever).
bool readWholeFile(const std::filesystem::path& path, std::string& text, std::string& error);

// Runs the analysis that folder/1.in asks for and writes its result files
// there. Messages go to `console` (flushed line by line, for a progress
// display that reads them); after a rejected axial force the run waits for a
// line, or the end, of `keyboard`. Returns the exit status.
int runSolver(const std::filesystem::path& folder, std::ostream& console,
              std::istream& keyboard);

// Builds the section from the problem in s.in, as a run does: coordinates
// relative to the outline's lower left corner (s.refX, s.refY), the law
// limits, the fibre model, the bar sums and properties, the axial
// capacities and the tolerances. The axial force is not checked against the
// capacities. A section built once serves any number of solves at other N
// and directions (ultimateAlongDirection), one thread at a time.
struct Section;
void prepareSection(Section& s);

// Concrete laws 7 and 8: the step (0-based) of largest resultant moment, the
// first when several are equal, among the steps whose search balanced the
// axial force and met the load's direction. A step that missed N carries no
// ultimate state, and one whose moment does not point along the load is not
// the load's capacity: neither may win. When no step did both, the balanced
// steps take part; when none balanced, every step.
int selectLargestBalancedStep(const double* resultants, const bool* balanced, const bool* met,
                              int steps);

}  // namespace rz
