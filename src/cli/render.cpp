#include "yav/cli/render.hpp"

#include "yav/argparse/escape.hpp"
#include "yav/cli/render_fields.hpp"

namespace yav::cli {

void append_debug_text(std::string& out, std::string_view text) {
    out.push_back('"');
    argparse::append_escaped(out, text);
    out.push_back('"');
}

void append_debug(std::string& out, const Strings& values) {
    out.push_back('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) {
            out.append(", ");
        }
        append_debug_text(out, values[i]);
    }
    out.push_back(']');
}

void append_rendered_record(std::string& out, std::string_view name, std::span<const FieldRendering> fields,
                            const void* record) {
    out.append(name);
    for (const FieldRendering& field : fields) {
        out.append(field.label);
        field.append_value(out, record);
    }
    if (!fields.empty()) {
        out.append(" }");
    }
}

void append_debug(std::string& out, const Commands& command) {
    std::visit([&out](const auto& record) { append_debug(out, record); }, command);
}

std::string debug_string(const Commands& command) {
    std::string out;
    append_debug(out, command);
    return out;
}

}  // namespace yav::cli
