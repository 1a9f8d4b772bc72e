#pragma once

#include <string>

namespace ratingcore {

// The whole content of a small file, byte for byte. On failure false with a
// one-line reason naming `what` (such as "PGN list") and the path:
// "cannot open <what> <path>: <system's reason>" or "cannot read <what> <path>".
bool read_whole_file(const std::string &path, const char *what, std::string *text, std::string *error);

}  // namespace ratingcore
