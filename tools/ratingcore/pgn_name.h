#pragma once

#include <string_view>

// The one rule for the ends of an engine name, shared by the rating core's
// PGN reader, the window's engine scan, and the readers of alias files, so
// that a name is the same engine wherever it is read.
namespace ratingcore {

// White space as QChar::isSpace sees it: ASCII's tab to carriage return and
// space, and Unicode's other blanks (no-break spaces included).
bool is_name_blank(char32_t c);

// Bytes of the UTF-8 blank, line ends excepted, that begins at p, or 0. A
// character cut by `end` gives 0.
int blank_at(const char *p, const char *end);

// Bytes of the UTF-8 blank, line ends excepted, that ends just before p, not
// reaching back before `begin`, or 0.
int blank_before(const char *begin, const char *p);

// `s` (UTF-8) without the blanks, line ends included, at either end.
std::string_view trimmed_name(std::string_view s);

// The same for UTF-16 text. No blank lies outside the BMP, so a surrogate is
// never one.
std::u16string_view trimmed_name(std::u16string_view s);

}  // namespace ratingcore
