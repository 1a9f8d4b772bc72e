#pragma once

#include <string>

namespace ratingcore {

// `s` without the white space at either end.
inline std::string trimmed(const std::string &s)
{
    const char *blanks = " \t\r\n\f\v";
    const std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

}  // namespace ratingcore
