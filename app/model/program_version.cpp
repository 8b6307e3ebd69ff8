/*
 * Returns the build's VELMORA_VERSION text, or "0.0.0" when the build defines none.
 */
#include "app/model/program_version.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace velmora {

std::string programVersion() { return VELMORA_VERSION; }

}  // namespace velmora
