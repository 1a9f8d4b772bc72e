/*
 * Decides which characters count as blank and strips them from both ends of a name, leaving inner
 * blanks alone; the results are views into the caller's text, which must outlive them.
 */
#include "pgn_name.h"

namespace ratingcore {

namespace {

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

std::string_view trimmed_name(std::string_view s)
{
    const char *b = s.data();
    const char *e = b + s.size();
    while (b < e) {
        // Line ends are tested separately because blank_at gives 0 for them; n is the blank's byte
        // length, so a multi-byte blank is removed whole.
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
