/*
 * Copies a file into a string through a stream, telling a failed open from a failed read.
 */
#include "whole_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace ratingcore {

bool read_whole_file(const std::string &path, const char *what, std::string *text, std::string *error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = std::string("cannot open ") + what + " " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    // An empty file sets failbit on content, not badbit on file, so it succeeds with empty text.
    if (file.bad()) {
        *error = std::string("cannot read ") + what + " " + path;
        return false;
    }
    *text = content.str();
    return true;
}

}  // namespace ratingcore
