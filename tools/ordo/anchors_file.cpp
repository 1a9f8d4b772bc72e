#include "anchors_file.h"

#include "ratingcore/trimmed.h"
#include "ratingcore/whole_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ordo {

namespace {

using ratingcore::trimmed;

std::string strip_ends(std::string s, char c)
{
    std::size_t b = 0;
    while (b < s.size() && s[b] == c)
        ++b;
    std::size_t e = s.size();
    while (e > b && s[e - 1] == c)
        --e;
    return s.substr(b, e - b);
}

// The name of an anchors line, as Ordo reads it: up to the first comma
// when the line does not open with a double quote, quotes and backslashes
// kept; otherwise the text up to the closing quote (blanks allowed before the
// comma). A \" inside the quotes leaves the name empty, as it does in Ordo;
// a doubled quote is an error. `rest` is what follows the comma.
bool read_name(const std::string &line, std::string *name, std::string *rest, std::string *error)
{
    if (line[0] != '"') {
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) {
            *error = "expected \"name\",elo";
            return false;
        }
        *name = strip_ends(trimmed(line.substr(0, comma)), '\'');
        *rest = line.substr(comma + 1);
        return true;
    }
    bool escaped = false;
    std::size_t i = 1;
    for (;; ++i) {
        if (i >= line.size()) {
            *error = "a quoted name is never closed";
            return false;
        }
        if (line[i] != '"')
            continue;
        // Standard CSV's doubled quote, escaped or not, is what Ordo refuses.
        if (i + 1 < line.size() && line[i + 1] == '"') {
            *error = "a doubled quote inside a quoted name";
            return false;
        }
        if (line[i - 1] != '\\')
            break;
        escaped = true;
    }
    std::string quoted = line.substr(1, i - 1);
    const std::size_t comma = line.find(',', i + 1);
    if (comma == std::string::npos) {
        *error = "expected \"name\",elo";
        return false;
    }
    // Text between the closing quote and the comma belongs to the name.
    quoted += line.substr(i + 1, comma - i - 1);
    *name = escaped ? std::string() : trimmed(quoted);
    *rest = line.substr(comma + 1);
    return true;
}

}  // namespace

bool parse_anchors(const std::string &text, std::vector<Anchor> *anchors, std::string *error)
{
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        Anchor anchor;
        std::string rest;
        std::string reason;
        if (!read_name(line, &anchor.name, &rest, &reason)) {
            *error = where + reason;
            return false;
        }
        const std::string elo = trimmed(rest.substr(0, rest.find(',')));
        char *end = nullptr;
        errno = 0;
        anchor.elo = std::strtod(elo.c_str(), &end);
        if (elo.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(anchor.elo)) {
            *error = where;
            error->append("\"").append(elo).append("\" is not a rating");
            return false;
        }
        bool repeated = false;
        for (const Anchor &other : *anchors) {
            if (other.name != anchor.name)
                continue;
            if (other.elo != anchor.elo) {
                *error = where + "\"" + anchor.name + "\" is anchored twice with different ratings";
                return false;
            }
            repeated = true;
        }
        if (!repeated)
            anchors->push_back(anchor);
    }
    return true;
}

bool read_anchors_file(const std::string &path, std::vector<Anchor> *anchors, std::string *error)
{
    std::string text;
    if (!ratingcore::read_whole_file(path, "anchors file", &text, error))
        return false;
    std::string reason;
    if (!parse_anchors(text, anchors, &reason)) {
        *error = "anchors file " + path + ", " + reason;
        return false;
    }
    return true;
}

}  // namespace ordo
