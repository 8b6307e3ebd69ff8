// A working folder of its own for a test that runs the solver as a whole:
// 1.in from a bundled example with its N, ex, ey and analysis replaced,
// other exchange files written and read, the run's console kept.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/run.h"
#include "tests/solver/support/result_text.h"

namespace rztest {

inline const std::filesystem::path kExamples = std::filesystem::path(VELMORA_SOURCE_DIR) / "examples";

inline std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (std::size_t end; (end = line.find('\t', start)) != std::string::npos; start = end + 1)
        f.push_back(line.substr(start, end - start));
    f.push_back(line.substr(start));
    return f;
}

inline std::string exact(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

class SolverFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 (std::string("rz-") + info->test_suite_name() + "-" + info->name() + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The example's 1.in with N, ex, ey (lines 5, 7, 9) and the analysis
    // (the last line) replaced.
    void input(const std::string& example, int analysis, double N = 0, double ex = 0, double ey = 1) {
        std::vector<std::string> lines = crlfLines(readFile(kExamples / example / "1.in"));
        lines.at(4) = exact(N);
        lines.at(6) = exact(ex);
        lines.at(8) = exact(ey);
        lines.back() = std::to_string(analysis);
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        write("1.in", text);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) { return readFile(folder / name); }
    int run() {
        console.str("");
        std::istringstream keyboard;
        return rz::runSolver(folder, console, keyboard);
    }
    // The console without the progress lines "k/n".
    std::string messages() const {
        std::istringstream in(console.str());
        std::string out;
        for (std::string line; std::getline(in, line);) {
            const std::size_t slash = line.find('/');
            if (slash != std::string::npos && slash > 0 &&
                line.find_first_not_of("0123456789/") == std::string::npos)
                continue;
            out += line + '\n';
        }
        return out;
    }

    std::filesystem::path folder;
    std::ostringstream console;
};

}  // namespace rztest
