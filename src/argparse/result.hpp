/*
 * Holds either a T or an Error in one variant whose index records which. The constructors fix that
 * index and has_value reads it, so a caller tests the result before taking value() or error().
 */
#pragma once

#include <utility>
#include <variant>

#include "yav/argparse/error.hpp"

namespace yav::argparse {

// A value or the one error that prevented it.
template <class T>
class [[nodiscard]] Result {
public:
    // Implicit, so a function returning a Result can simply return a T or an Error. The
    // alternative is chosen by index rather than by type.
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // NOLINT(google-explicit-constructor)
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT(google-explicit-constructor)
    // Builds the value in place, from `args`.
    template <class... Args>
    explicit Result(std::in_place_t /*tag*/, Args&&... args)
        : state_(std::in_place_index<0>, std::forward<Args>(args)...) {}

    [[nodiscard]] bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // std::get checks the index, so asking for the alternative that is not held throws
    // std::bad_variant_access; operator-> goes through here too.
    [[nodiscard]] T& value() & { return std::get<0>(state_); }
    [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
    [[nodiscard]] Error& error() & { return std::get<1>(state_); }
    [[nodiscard]] const Error& error() const& { return std::get<1>(state_); }
    [[nodiscard]] Error&& error() && { return std::get<1>(std::move(state_)); }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, Error> state_;
};

}  // namespace yav::argparse
