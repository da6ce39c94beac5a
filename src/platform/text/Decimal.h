// Numbers read from decimal text under one rule, shared by the game, its records and the
// server, so a value that one reader refuses no other reader half-accepts.
//
// The whole text is the number: no spaces, no leading '+', nothing after it. Integers are
// digits, with a leading '-' only where the type is signed, and must fit the type. Floating
// values are digits with an optional fraction and exponent ("-1.5", "2e3") and must be finite
// ("inf", "nan" and hexadecimal forms are refused). A text that breaks the rule gives none;
// a caller that wants a default says so (`.value_or(0)`).
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Defined for int, long, long long, their unsigned forms, float and double.
template <class T>
std::optional<T> ParseDecimal(std::string_view text);

extern template std::optional<int> ParseDecimal<int>(std::string_view);
extern template std::optional<long> ParseDecimal<long>(std::string_view);
extern template std::optional<long long> ParseDecimal<long long>(std::string_view);
extern template std::optional<unsigned> ParseDecimal<unsigned>(std::string_view);
extern template std::optional<unsigned long> ParseDecimal<unsigned long>(std::string_view);
extern template std::optional<unsigned long long> ParseDecimal<unsigned long long>(
    std::string_view);
extern template std::optional<float> ParseDecimal<float>(std::string_view);
extern template std::optional<double> ParseDecimal<double>(std::string_view);

}  // namespace platform
