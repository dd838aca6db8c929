#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "yav/argparse/error.hpp"

namespace yav::argparse {

// Thrown by Result::value() (and `*`, `->`) when the result holds an error:
// what() is the error as render_error shows it, and error() the error itself.
// The error points into the grammar it came from (as every Error does):
// what() is safe anywhere, error()'s commands only while that grammar lives
// (a grammar_of constant does, always).
class BadResultAccess : public std::runtime_error {
public:
    explicit BadResultAccess(const Error& error);
    [[nodiscard]] const Error& error() const noexcept { return *error_; }

private:
    // Shared, so that copying the exception cannot throw.
    std::shared_ptr<const Error> error_;
};

// A value or the one error that prevented it. The names and their meaning
// are std::expected's (value, error, *, ->, value_or, has_value), except that
// reaching for the value of an error throws BadResultAccess rather than
// being undefined.
template <class T>
class [[nodiscard]] Result {
public:
    using value_type = T;
    using error_type = Error;

    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // NOLINT(google-explicit-constructor)
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT(google-explicit-constructor)
    // Builds the value in place, from `args`.
    template <class... Args>
    explicit Result(std::in_place_t /*tag*/, Args&&... args)
        : state_(std::in_place_index<0>, std::forward<Args>(args)...) {}

    [[nodiscard]] bool has_value() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }

    [[nodiscard]] T& value() & {
        check();
        return std::get<0>(state_);
    }
    [[nodiscard]] const T& value() const& {
        check();
        return std::get<0>(state_);
    }
    [[nodiscard]] T&& value() && {
        check();
        return std::get<0>(std::move(state_));
    }
    [[nodiscard]] Error& error() & { return std::get<1>(state_); }
    [[nodiscard]] const Error& error() const& { return std::get<1>(state_); }
    [[nodiscard]] Error&& error() && { return std::get<1>(std::move(state_)); }

    [[nodiscard]] T& operator*() & { return value(); }
    [[nodiscard]] const T& operator*() const& { return value(); }
    [[nodiscard]] T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    template <class U>
    [[nodiscard]] T value_or(U&& fallback) const& {
        return has_value() ? std::get<0>(state_) : static_cast<T>(std::forward<U>(fallback));
    }
    template <class U>
    [[nodiscard]] T value_or(U&& fallback) && {
        return has_value() ? std::get<0>(std::move(state_)) : static_cast<T>(std::forward<U>(fallback));
    }

private:
    void check() const {
        if (!has_value()) {
            throw BadResultAccess(*std::get_if<1>(&state_));
        }
    }

    std::variant<T, Error> state_;
};

}  // namespace yav::argparse
