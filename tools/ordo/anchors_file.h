#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ordo {

struct Anchor {
    std::string name;
    double elo = 0;
};

// Reads lines `"name",elo` (also `"name", elo`, a bare name, single quotes)
// the way Ordo does: an unquoted name keeps its quotes and backslashes, a
// quoted one holding \" is read as the empty name (which no game has), a
// doubled quote is an error. Blank lines and lines starting with # are
// skipped. On failure returns false with a one-line reason naming the line.
bool read_anchors_file(const std::string &path, std::vector<Anchor> *anchors, std::string *error);

// The same, from text (the file's content).
bool parse_anchors(const std::string &text, std::vector<Anchor> *anchors, std::string *error);

}  // namespace ordo
