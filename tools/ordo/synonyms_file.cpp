/*
 * Reads lines of engine names into a map from each alias to its main name, in one pass that
 * refuses contradictions whichever line comes first. The map catches a main name already used as
 * an alias, and a local set catches the reverse. On failure, entries added from earlier lines stay
 * in the map.
 */
#include "synonyms_file.h"

#include "list_files.h"

#include <initializer_list>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ordo {

namespace {

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts)
        text.append(part);
    return text;
}

}  // namespace

bool parse_synonyms(const std::string &text, Aliases *aliases, std::string *error)
{
    // Needed because the map's keys are aliases only: after "A","x", a later "B","A" is caught
    // here.
    std::unordered_set<std::string> mains;
    for (const auto &[number, line] : content_lines(text)) {
        const std::string where = "line " + std::to_string(number) + ": ";
        std::vector<std::string> fields;
        std::string reason;
        if (!split_csv_line(line, &fields, &reason)) {
            *error = where + reason;
            return false;
        }
        for (const std::string &field : fields) {
            if (field.empty()) {
                *error = where + "an empty name";
                return false;
            }
        }
        const std::string &main = fields[0];
        const auto main_as_alias = aliases->find(main);
        if (main_as_alias != aliases->end()) {
            *error = joined({where, "\"", main, "\" is already another spelling of \"", main_as_alias->second, "\""});
            return false;
        }
        mains.insert(main);
        for (std::size_t f = 1; f < fields.size(); ++f) {
            const std::string &alias = fields[f];
            // A main name repeated among its own aliases is harmless; without this skip the next
            // test would refuse it.
            if (alias == main)
                continue;
            if (mains.count(alias) != 0) {
                *error = joined(
                    {where, "\"", alias, "\" is a main name and cannot be another spelling of \"", main, "\""});
                return false;
            }
            // An existing entry is left as it is, so repeating the same pair passes, while "A","x"
            // followed by "B","x" fails and names both.
            const auto [it, added] = aliases->emplace(alias, main);
            if (!added && it->second != main) {
                *error = joined({where, "\"", alias, "\" is claimed by both \"", it->second, "\" and \"", main, "\""});
                return false;
            }
        }
    }
    return true;
}

}  // namespace ordo
