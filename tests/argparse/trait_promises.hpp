#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "yav/argparse/error.hpp"
#include "yav/argparse/value_types.hpp"

namespace yav::argparse {

// What every value type's trait promises: its sample word is taken, and the
// value it reads to is given back as a word that reads to the same value
// (command_line relies on it; the word may be another spelling, as "+7"
// gives "7"); a type that refuses the empty word says what it expects; no
// two types share a name. Each type is checked once, however often asked.
class TraitPromises {
public:
    template <HasValueTrait T>
    void check() {
        const ValueType& type = value_type_of<T>;
        const auto [named, added] = types_by_name_.try_emplace(type.name, &type);
        if (!added) {
            EXPECT_EQ(named->second, &type) << "two value types are named " << type.name;
            return;
        }
        EXPECT_FALSE(type.name.empty());
        EXPECT_EQ(refusal_of(type, type.sample), Refusal::none) << type.name;
        const T value = ValueTrait<T>::read(type.sample);
        std::string word;
        ValueTrait<T>::append(word, value);
        EXPECT_EQ(refusal_of(type, word), Refusal::none) << type.name << ": " << word;
        EXPECT_EQ(ValueTrait<T>::read(word), value) << type.name << ": " << word;
        if (refusal_of(type, "") != Refusal::none) {
            EXPECT_FALSE(type.expected().empty()) << type.name;
        }
    }
    [[nodiscard]] std::size_t checked() const { return types_by_name_.size(); }

private:
    std::map<std::string_view, const ValueType*> types_by_name_;
};

}  // namespace yav::argparse
