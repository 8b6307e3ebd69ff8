// RERUZAVODUR: the section solver. Reads 1.in in the current folder, runs the
// analysis it asks for and writes mom.out, DOM.out or cur.out beside it.
#include <csignal>
#include <filesystem>
#include <iostream>

#include "solver/run.h"

int main() {
#ifdef SIGPIPE
    // A progress display that stops reading the console must not end the run:
    // the result files are what counts.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return rz::runSolver(std::filesystem::path("."), std::cout, std::cin);
}
