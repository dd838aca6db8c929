#include "yav/argparse/result.hpp"

#include "yav/argparse/command.hpp"
#include "yav/argparse/help.hpp"

namespace yav::argparse {

namespace {

// What an error that names no command is shown against.
constexpr Command unnamed_command("program");

}  // namespace

BadResultAccess::BadResultAccess(const Error& error)
    : std::runtime_error(render_error(error, error.path.empty() ? unnamed_command : *error.path.front())),
      error_(std::make_shared<const Error>(error)) {}

}  // namespace yav::argparse
