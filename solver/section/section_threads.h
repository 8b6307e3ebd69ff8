// Many independent solves of one section side by side: one thread per core,
// each with a section of its own, copied once from the built one, and the
// tasks handed out one at a time so that a slow task does not hold up the
// rest. The console counts the tasks done, "k/n" a line, for a progress
// display that reads it.
#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>

#include "solver/search/search.h"

namespace rz {

// Runs task(section, k) for k = 0 .. tasks - 1 on up to `threads` threads (0:
// as many as the machine has cores). `section` serves the calling thread; the
// others work on copies of it. A task writes only its own results. The
// console gets "k/n" after each task done, at most about 1000 lines in all.
void runOnSectionThreads(Section& section, std::size_t tasks,
                         const std::function<void(Section&, std::size_t)>& task,
                         std::ostream& console, unsigned threads = 0);

}  // namespace rz
