// The command line `Velmora --report PROJECT.vl OUT.pdf [--lingua 1|2|3]`:
// reads the project, runs every analysis it calls for in a scratch folder
// beside the output, and writes the report without a window.
#pragma once

#include <QStringList>

namespace velmora {

inline constexpr const char* kReportOption = "--report";

// The exit status: 0 only when the report was written; otherwise the message
// is printed on the error stream and no PDF is left behind. The language is
// the stored one (lingua.txt beside the program) unless --lingua names one.
int runReportCommand(const QStringList& arguments);

}  // namespace velmora
