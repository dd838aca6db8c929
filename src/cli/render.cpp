#include "cli/render.hpp"

#include "argparse/escape.hpp"

namespace yav::cli {

void append_debug_text(std::string& out, std::string_view text) {
    out.push_back('"');
    argparse::append_escaped(out, text);
    out.push_back('"');
}

}  // namespace yav::cli
