/*
 * Parsers for the small text lists given on the command line: CSV fields, paths and engine names.
 * The path and name parsers both start from content_lines, which drops blank lines but keeps the
 * original numbering for error messages. A name list goes through the CSV splitter only for lines
 * that open with a double quote.
 */
#include "list_files.h"

#include "ratingcore/pgn_name.h"
#include "ratingcore/trimmed.h"

#include <sstream>

namespace ordo {

using ratingcore::trimmed;

// Each round reads one field and leaves i on the comma after it or at the end of the line. The
// line "a""b",c gives a"b and c; a line ending in a comma gives a last empty field, and an empty
// line gives one empty field.
bool split_csv_line(const std::string &line, std::vector<std::string> *fields, std::string *error)
{
    fields->clear();
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            // Starts past the opening quote. A doubled quote adds one quote and skips both
            // characters; a single one ends the field.
            for (++i;; ++i) {
                if (i >= line.size()) {
                    *error = "a quoted name is never closed";
                    return false;
                }
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    break;
                }
            }
            ++i;
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            if (i < line.size() && line[i] != ',') {
                *error = "text after a closing quote";
                return false;
            }
        } else {
            const std::size_t comma = line.find(',', i);
            field = line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
            i = comma == std::string::npos ? line.size() : comma;
        }
        // Fields are engine names: their ends go as a PGN name's do.
        fields->push_back(std::string(ratingcore::trimmed_name(field)));
        if (i >= line.size())
            return true;
        ++i;  // the comma
    }
}

std::vector<std::pair<int, std::string>> content_lines(const std::string &text)
{
    std::vector<std::pair<int, std::string>> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are dropped, so that the number matches the one an editor
        // shows.
        ++number;
        std::string line = trimmed(raw);
        if (!line.empty())
            lines.emplace_back(number, std::move(line));
    }
    return lines;
}

std::vector<std::string> parse_path_list(const std::string &text)
{
    std::vector<std::string> paths;
    for (auto &line : content_lines(text))
        paths.push_back(std::move(line.second));
    return paths;
}

bool parse_name_list(const std::string &text, std::vector<std::string> *names, std::string *error)
{
    for (const auto &[number, line] : content_lines(text)) {
        std::string name = line;
        // line[0] exists because content_lines returns no empty line. A bare name is taken whole,
        // commas included.
        if (line[0] == '"') {
            std::vector<std::string> fields;
            std::string reason;
            // The reason stays empty when the line splits well but holds more than one field, as
            // in "a","b"; the general message then stands in.
            if (!split_csv_line(line, &fields, &reason) || fields.size() != 1) {
                *error = "line " + std::to_string(number) + ": "
                    + (reason.empty() ? "one quoted name a line" : reason);
                return false;
            }
            name = fields[0];
        }
        if (name.empty()) {
            *error = "line " + std::to_string(number) + ": an empty name";
            return false;
        }
        names->push_back(name);
    }
    return true;
}

}  // namespace ordo
