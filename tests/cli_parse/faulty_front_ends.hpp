#pragma once

#include <string_view>

#include "suite.hpp"

namespace cli_parse {

// A front end that is wrong on purpose, by name; nullptr for an unknown name.
[[nodiscard]] ParseFn faulty_front_end(std::string_view name);

}  // namespace cli_parse
