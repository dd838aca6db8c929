#pragma once

#include <clocale>
#include <string>

// Sets a UTF-8 locale for the C library's width function while it lives,
// for tests that count columns as wcwidth does.
class Utf8Locale {
public:
    Utf8Locale() : previous_(std::setlocale(LC_CTYPE, nullptr)) {
        set = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;
    Utf8Locale(Utf8Locale&&) = delete;
    Utf8Locale& operator=(Utf8Locale&&) = delete;
    ~Utf8Locale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
    bool set = false;

private:
    std::string previous_;
};
