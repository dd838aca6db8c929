#pragma once

#include <string>
#include <vector>

// What a program's records name in their declarations, and nothing more, so
// that a header of records costs its readers little: a member's tag and the
// type of the trailing words. How a declaration becomes a grammar is in
// declare.hpp, read only by the units that build, convert or render.
namespace yav::argparse {

// Names a data member in a declaration: of<&Send::target>.
template <auto Member>
struct MemberTag {};
template <auto Member>
inline constexpr MemberTag<Member> of{};

// A member that takes the trailing words.
using Strings = std::vector<std::string>;

}  // namespace yav::argparse
