#include "yav/argparse/record_command_line.hpp"

#include "yav/argparse/utf8.hpp"

namespace yav::argparse::writing {
namespace {

// Why `text`, a value of `arg` in the command at the end of `path`, cannot be
// passed as a word that parses back to it; none when it can.
std::optional<Error> refusal(CommandPath path, const Arg& arg, std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return Error::invalid_value(path, {&arg}, text, Refusal::nul_byte);
    }
    if (!arg.type->any_bytes && !utf8::is_valid(text)) {
        return Error::invalid_utf8(path, arg, text);
    }
    if (const Refusal why = refusal_of(*arg.type, text); why != Refusal::none) {
        return Error::invalid_value(path, {&arg}, text, why);
    }
    return std::nullopt;
}

}  // namespace

bool Words::passes(const Arg& arg, std::string_view text) {
    if (!refused) {
        refused = refusal(command, arg, text);
    }
    return !refused;
}

void Words::add_positional(std::string word, bool counts_for_dashes) {
    if (counts_for_dashes && word.size() > 1 && word.front() == '-') {
        positional_reads_as_option = true;
    }
    positionals.push_back(std::move(word));
}

void Words::add_value(const Arg& arg, std::string text) {
    if (!passes(arg, text)) {
        return;
    }
    if (arg.kind == ArgKind::option) {
        // An option that holds its declared default says nothing; one
        // without a default is always written, empty or not.
        if (arg.default_value.empty() || text != arg.default_value) {
            options.push_back("--" + std::string(arg.long_name) + "=" + text);
        }
    } else {
        add_positional(std::move(text), true);
    }
}

void Words::add_flag(const Arg& arg) {
    options.push_back("--" + std::string(arg.long_name));
}

void append_level(std::vector<std::string>& line, Words& words) {
    line.insert(line.end(), words.options.begin(), words.options.end());
    if (words.positional_reads_as_option) {
        line.emplace_back("--");
    }
    line.insert(line.end(), words.positionals.begin(), words.positionals.end());
    words.options.clear();
    words.positionals.clear();
    words.positional_reads_as_option = false;
}

bool append_fields(std::vector<std::string>& line, const std::vector<const Command*>& path, const void* record,
                   std::span<const FieldWriting> fields, std::optional<Error>& refused) {
    Level level{.line = line, .path = path, .words = {.command = path, .refused = refused}};
    bool passed = true;
    for (const FieldWriting& field : fields) {
        if (!field.write(level, field, field.place(record))) {
            passed = false;
            break;
        }
    }
    append_level(line, level.words);
    return passed;
}

}  // namespace yav::argparse::writing
