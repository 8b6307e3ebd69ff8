// The program's version as the build knows it: the release number, and the
// commit it was built from where the build had one.
#pragma once

#include <string>

namespace velmora {

// "1.0.0" or "1.0.0 (a1b2c3d)".
std::string programVersion();

}  // namespace velmora
