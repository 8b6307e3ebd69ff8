// Reading 1.in into the input tables.
#include "input.h"

namespace rz {

bool readInputText(const std::string&, const std::string& name, InputData& in, InputError& error) {
    in = InputData{};
    error = InputError{0, name + ": the reader is not written yet"};
    return false;
}

bool readInput(const std::string& path, InputData& in, InputError& error) {
    return readInputText(std::string(), path, in, error);
}

}  // namespace rz
