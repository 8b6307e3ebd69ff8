// What the engineer reads when a result file cannot be shown: one sentence
// in the chosen language (UTF-8) naming the file and why.
#pragma once

#include <string>
#include <string_view>

#include "exchange/working_folder.h"
#include "exchange/working_folder.h"

namespace velmora {

// Why no result can be shown from the file `name`; empty for Ready.
std::string resultStateMessage(ResultState state, std::string_view name);

// Why no result can be shown from the file `name` (its records refused);
// empty for Ok.
std::string recordsStatusMessage(RecordsStatus status, std::string_view name);

}  // namespace velmora
