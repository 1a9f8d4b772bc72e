#pragma once

#include <cstddef>
#include <string_view>

// The one rule for the ends of an engine name, shared by the rating core's
// PGN reader, the window's engine scan, and the readers of alias files, so
// that a name is the same engine wherever it is read.
namespace ratingcore {

// White space as QChar::isSpace sees it: ASCII's tab to carriage return and
// space, and Unicode's other blanks (no-break spaces included).
bool is_name_blank(char32_t c);

// Bytes of the UTF-8 blank, line ends excepted, that begins at p, or 0. A
// character cut by `end` gives 0. Inline: the engine scan calls it on every
// byte it looks at between a tag's name and its value.
inline int blank_at(const char *at, const char *end)
{
    const auto *p = reinterpret_cast<const unsigned char *>(at);
    const unsigned char c = *p;
    if (c == ' ' || c == '\t' || c == '\v' || c == '\f')
        return 1;
    if (c < 0xC2)
        return 0;
    const std::ptrdiff_t left = end - at;
    if (c == 0xC2)
        return left >= 2 && is_name_blank(char32_t(p[1])) && p[1] >= 0x80 ? 2 : 0;
    // Three-byte blanks lead with 0xE1 to 0xE3; a two-byte character followed
    // by a stray continuation byte is no blank.
    if (left < 3 || c < 0xE0 || c > 0xE3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
        return 0;
    const char32_t code = (char32_t(c & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | char32_t(p[2] & 0x3F);
    return code >= 0x800 && is_name_blank(code) ? 3 : 0;
}

// Bytes of the UTF-8 blank, line ends excepted, that ends just before p, not
// reaching back before `begin`, or 0.
inline int blank_before(const char *begin, const char *p)
{
    const auto c = static_cast<unsigned char>(p[-1]);
    if (c == ' ' || c == '\t' || c == '\v' || c == '\f')
        return 1;
    // Every multi-byte blank begins with a lead byte, so a match cannot be
    // the tail of some other character.
    if ((c & 0xC0) != 0x80)
        return 0;
    if (p - begin >= 2 && blank_at(p - 2, p) == 2)
        return 2;
    if (p - begin >= 3 && blank_at(p - 3, p) == 3)
        return 3;
    return 0;
}

// `s` (UTF-8) without the blanks, line ends included, at either end.
std::string_view trimmed_name(std::string_view s);

// The same for UTF-16 text. No blank lies outside the BMP, so a surrogate is
// never one.
std::u16string_view trimmed_name(std::u16string_view s);

}  // namespace ratingcore
