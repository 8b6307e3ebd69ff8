// Reading and writing numbers as the engineer sees them in the entry boxes.
#include "number_rules.h"

namespace velmora {

double readNumber(std::string_view) { return 0.0; }
std::string formatNumber(double) { return "0"; }
std::string formatMask(double, int) { return "0"; }

}  // namespace velmora
