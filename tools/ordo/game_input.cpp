/*
 * Turns the file names held in the options into the input of a run: the PGN paths in reading
 * order, and the aliases and engine lists that choose the games. Each list is read whole and then
 * given to a text parser, whose reason tells only the place in the text, so the kind of file and
 * its path are put in front of it here. Both entry points add to what the caller passes in and
 * stop at the first failure, leaving earlier additions in place.
 */
#include "game_input.h"

#include "list_files.h"

#include "ratingcore/whole_file.h"

namespace ordo {

namespace {

bool read_names(const std::string &path, const char *what, std::vector<std::string> *names, std::string *error)
{
    std::string text;
    if (!ratingcore::read_whole_file(path, what, &text, error))
        return false;
    std::string reason;
    if (!parse_name_list(text, names, &reason)) {
        *error = std::string(what) + " " + path + ", " + reason;
        return false;
    }
    return true;
}

}  // namespace

bool pgn_paths(const Options &options, std::vector<std::string> *paths, std::string *error)
{
    if (!options.pgn.empty())
        paths->push_back(options.pgn);
    if (options.pgn_list.empty())
        return true;
    std::string text;
    if (!ratingcore::read_whole_file(options.pgn_list, "PGN list", &text, error))
        return false;
    const std::vector<std::string> listed = parse_path_list(text);
    // An error even when -p has already given a file, so a list of blank lines does not pass
    // unnoticed.
    if (listed.empty()) {
        *error = "PGN list " + options.pgn_list + " names no file";
        return false;
    }
    paths->insert(paths->end(), listed.begin(), listed.end());
    return true;
}

bool read_selection(const Options &options, GameSelection *selection, std::string *error)
{
    if (!options.synonyms_file.empty()) {
        std::string text;
        if (!ratingcore::read_whole_file(options.synonyms_file, "synonyms file", &text, error))
            return false;
        std::string reason;
        if (!parse_synonyms(text, &selection->aliases, &reason)) {
            *error = "synonyms file " + options.synonyms_file + ", " + reason;
            return false;
        }
    }
    // Read after the aliases, so that either spelling names the engine.
    std::vector<std::string> names;
    if (!options.exclude_file.empty()) {
        if (!read_names(options.exclude_file, "exclude list", &names, error))
            return false;
        selection->exclude(names);
    }
    if (!options.include_file.empty()) {
        // read_names appends, so without this the names of the exclude list would enter the
        // include list too.
        names.clear();
        if (!read_names(options.include_file, "include list", &names, error))
            return false;
        selection->keep_only(names);
    }
    return true;
}

}  // namespace ordo
