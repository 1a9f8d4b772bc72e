#include "anchors_file.h"

#include "ratingcore/trimmed.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

// One CSV record: a field that starts with a double quote runs to the next
// lone double quote, a doubled one standing for itself.
std::vector<std::string> split_record(const std::string &line)
{
    std::vector<std::string> fields(1);
    std::size_t i = 0;
    while (i < line.size()) {
        std::string &field = fields.back();
        if (field.empty() && line[i] == '"') {
            field += '"';
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            field += '"';
            continue;
        }
        if (line[i] == ',')
            fields.emplace_back();
        else
            field += line[i];
        ++i;
    }
    return fields;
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
        const std::vector<std::string> fields = split_record(line);
        const std::string where = "line " + std::to_string(number) + ": ";
        if (fields.size() < 2) {
            *error = where + "expected \"name\",elo";
            return false;
        }
        Anchor anchor;
        anchor.name = strip_ends(strip_ends(trimmed(fields[0]), '"'), '\'');
        const std::string elo = trimmed(fields[1]);
        char *end = nullptr;
        errno = 0;
        anchor.elo = std::strtod(elo.c_str(), &end);
        if (elo.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(anchor.elo)) {
            *error = where;
            error->append("\"").append(elo).append("\" is not a rating");
            return false;
        }
        if (anchor.name.empty()) {
            *error = where + "no engine name";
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
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot open anchors file " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        *error = "cannot read anchors file " + path;
        return false;
    }
    std::string reason;
    if (!parse_anchors(content.str(), anchors, &reason)) {
        *error = "anchors file " + path + ", " + reason;
        return false;
    }
    return true;
}

}  // namespace ordo
