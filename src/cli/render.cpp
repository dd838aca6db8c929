/*
 * Renders whichever record a command holds by visiting the variant; debug_string does the same
 * into a fresh string.
 */
#include "yav/cli/render.hpp"

#include "yav/argparse/record_rendering.hpp"

namespace yav::cli {

void append_debug(std::string& out, const Commands& command) {
    std::visit([&out](const auto& record) { argparse::append_debug(out, record); }, command);
}

std::string debug_string(const Commands& command) {
    std::string out;
    append_debug(out, command);
    return out;
}

}  // namespace yav::cli
