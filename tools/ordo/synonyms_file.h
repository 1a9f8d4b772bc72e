#pragma once

#include <string>
#include <unordered_map>

namespace ordo {

// Other spellings of an engine's name, each to the name the lists use.
using Aliases = std::unordered_map<std::string, std::string>;

// Lines `"main","alias1","alias2",…` in CSV quoting, names trimmed as a
// PGN's are; blank lines are skipped. An alias claimed by two main names, a
// name that is an alias on one line and a main name on another, an empty
// name or a line that does not parse is refused with a reason naming the
// line: each of them would leave the folded names depending on line order.
bool parse_synonyms(const std::string &text, Aliases *aliases, std::string *error);

}  // namespace ordo
