#include "formats/text_error.h"

#include <utility>

namespace formats {

InputError::InputError(std::string file, int line, const std::string& what)
    : std::runtime_error(what), file_(std::move(file)), line_(line) {}

OutputError::OutputError(std::string file, const std::string& what)
    : std::runtime_error(what), file_(std::move(file)) {}

}  // namespace formats
