#pragma once

#include <string>
#include <vector>

// What a program's records name in their declarations: a member's tag and
// the type of the trailing words. How a declaration becomes a grammar is in
// declare.hpp; records whose members start with their declared default
// (declared_default) include that too.
namespace yav::argparse {

// Names a data member in a declaration: of<&Send::target>.
template <auto Member>
struct MemberTag {};
template <auto Member>
inline constexpr MemberTag<Member> of{};

// A member that takes the trailing words.
using Strings = std::vector<std::string>;

}  // namespace yav::argparse
