/*
 * Fills a record field by field from a parse result, until one take returns false.
 */
#include "yav/argparse/record_conversion.hpp"

namespace yav::argparse::conversion {

std::optional<Error> fill_fields(ParseResult& result, CommandPath root, void* record,
                                 std::span<const FieldTaking> fields) {
    Taking taking{.root = root};
    for (const FieldTaking& field : fields) {
        if (!field.take(result, field, field.place(record), taking)) {
            break;
        }
    }
    // A member is not moved implicitly on return.
    return std::move(taking.error);
}

}  // namespace yav::argparse::conversion
