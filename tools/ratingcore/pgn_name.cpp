#include "pgn_name.h"

namespace ratingcore {

namespace {

using Byte = unsigned char;

bool is_line_end(char c)
{
    return c == '\n' || c == '\r';
}

}  // namespace

bool is_name_blank(char32_t c)
{
    if (c < 0x80)
        return c == U' ' || (c >= U'\t' && c <= U'\r');
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029
           || c == 0x202F || c == 0x205F || c == 0x3000;
}

int blank_at(const char *at, const char *end)
{
    const auto *p = reinterpret_cast<const Byte *>(at);
    const Byte c = *p;
    if (c == ' ' || c == '\t' || c == '\v' || c == '\f')
        return 1;
    if (c < 0xC2)
        return 0;
    const std::ptrdiff_t left = end - at;
    if (c == 0xC2)
        return left >= 2 && is_name_blank(char32_t(p[1])) && p[1] >= 0x80 ? 2 : 0;
    if (left < 3 || c > 0xE3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
        return 0;
    const char32_t code = (char32_t(c & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | char32_t(p[2] & 0x3F);
    return code >= 0x800 && is_name_blank(code) ? 3 : 0;
}

int blank_before(const char *begin, const char *p)
{
    const auto c = Byte(p[-1]);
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

std::string_view trimmed_name(std::string_view s)
{
    const char *b = s.data();
    const char *e = b + s.size();
    while (b < e) {
        const int n = is_line_end(*b) ? 1 : blank_at(b, e);
        if (n == 0)
            break;
        b += n;
    }
    while (e > b) {
        const int n = is_line_end(e[-1]) ? 1 : blank_before(b, e);
        if (n == 0)
            break;
        e -= n;
    }
    return std::string_view(b, std::size_t(e - b));
}

std::u16string_view trimmed_name(std::u16string_view s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && is_name_blank(s[b]))
        ++b;
    while (e > b && is_name_blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

}  // namespace ratingcore
