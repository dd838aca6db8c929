/*
 * Appends debug text for records: a name, then each field's label and value.
 */
#include "yav/argparse/record_rendering.hpp"

#include "yav/argparse/escape.hpp"

namespace yav::argparse {

void append_debug_text(std::string& out, std::string_view text) {
    out.push_back('"');
    append_escaped(out, text);
    out.push_back('"');
}

// Values a and b give ["a", "b"]; an empty list gives [].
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
    // Without fields the name stands alone; otherwise the labels must bring the opening brace and
    // separators, as nothing here writes them.
    if (!fields.empty()) {
        out.append(" }");
    }
}

}  // namespace yav::argparse
