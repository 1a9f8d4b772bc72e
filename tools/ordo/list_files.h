#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ordo {

// The fields of one CSV line: fields are separated by commas, a field in
// double quotes may hold commas and doubles a quote inside, blanks around a
// field are dropped as around an engine name (ratingcore::trimmed_name).
// False with a reason when a quote is never closed or text follows a
// closing quote.
bool split_csv_line(const std::string &line, std::vector<std::string> *fields, std::string *error);

// The lines of `text` without their blanks at either end (a CR before the LF
// goes with them), blank lines left out, each with its line number.
std::vector<std::pair<int, std::string>> content_lines(const std::string &text);

// One path a line.
std::vector<std::string> parse_path_list(const std::string &text);

// One engine name a line, in double quotes (CSV quoting) or bare. False with
// a reason naming the line when a quoted name does not parse or is empty.
bool parse_name_list(const std::string &text, std::vector<std::string> *names, std::string *error);

}  // namespace ordo
