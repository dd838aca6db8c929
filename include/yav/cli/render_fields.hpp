#pragma once

#include "yav/argparse/declare.hpp"
#include "yav/cli/render.hpp"

// yav's records with the engine's walks over their declarations, for the
// units that render or inspect one record alone.
namespace yav::cli {

using argparse::apply_fields;
using argparse::for_each_field;

}  // namespace yav::cli
