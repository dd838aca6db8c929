#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "yav/argparse/shells.hpp"

namespace yav::argparse {

// The module a test names, which the table must hold: a test naming one it
// does not fails with that name.
inline const ShellModule& shell(std::string_view name) {
    const ShellModule* const found = shell_named(name);
    if (found == nullptr) {
        throw std::invalid_argument("no shell module named " + std::string(name));
    }
    return *found;
}

}  // namespace yav::argparse
