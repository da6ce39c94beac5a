/*
 * Reads a whole text as one number with std::from_chars, which ignores the locale, and gives none
 * for anything else. The template's body stays in this file, so a type works just when it is
 * instantiated at the end.
 */
#include "platform/text/Decimal.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace platform {

template <class T>
std::optional<T> ParseDecimal(std::string_view text) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (text.empty()) return std::nullopt;
  const char* begin = text.data();
  const char* end = begin + text.size();
  T value{};
  std::from_chars_result read;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars would take "inf" and "nan"; a number starts with a digit, a point or '-'.
    const char first = text[text[0] == '-' && text.size() > 1 ? 1 : 0];
    // Looks past a leading '-', so "-inf" is refused by its 'i'. A lone "-" is tested as itself
    // and refused too.
    if (!(first >= '0' && first <= '9') && first != '.') return std::nullopt;
    read = std::from_chars(begin, end, value, std::chars_format::general);
    if (read.ec == std::errc() && !std::isfinite(value)) return std::nullopt;
  } else {
    read = std::from_chars(begin, end, value, 10);
  }
  // Out-of-range values set the error code, and leftover characters leave ptr short of the end:
  // "12px" stops at 'p' and is refused.
  if (read.ec != std::errc() || read.ptr != end) return std::nullopt;
  return value;
}

template std::optional<int> ParseDecimal<int>(std::string_view);
template std::optional<long> ParseDecimal<long>(std::string_view);
template std::optional<long long> ParseDecimal<long long>(std::string_view);
template std::optional<unsigned> ParseDecimal<unsigned>(std::string_view);
template std::optional<unsigned long> ParseDecimal<unsigned long>(std::string_view);
template std::optional<unsigned long long> ParseDecimal<unsigned long long>(std::string_view);
template std::optional<float> ParseDecimal<float>(std::string_view);
template std::optional<double> ParseDecimal<double>(std::string_view);

}  // namespace platform
