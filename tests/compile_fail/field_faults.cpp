// Each fault of a record's field declarations must stop the build, as for
// grammar_faults.cpp.
#include <cstdint>
#include <optional>
#include <tuple>

#include "cli/fields.hpp"

namespace {

struct Fork {
    std::optional<std::uint64_t> period{};
    static constexpr auto fields() {
#if defined(FAULT_argument_id_is_not_the_field_name)
        return std::tuple{yav::cli::field<&Fork::period>(yav::cli::u64_option("perod", "period", "PERIOD"))};
#else
        return std::tuple{yav::cli::field<&Fork::period>(yav::cli::u64_option("period", "period", "PERIOD"))};
#endif
    }
};
constexpr auto fork_table = yav::cli::argument_table<Fork>;
static_assert(fork_table.size() == 1);

}  // namespace
