#pragma once

#include "synonyms_file.h"

#include "ratingcore/game_table.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace ordo {

// Which games are rated and under which names: other spellings folded into
// their main name (-Y), engines whose games are left out (-x), engines
// between which alone games are kept (-i).
struct GameSelection {
    Aliases aliases;
    std::unordered_set<std::string> excluded;
    std::unordered_set<std::string> only;
    bool only_given = false;

    // The name under which `name` is rated.
    const std::string &main_name(const std::string &name) const;
    // Takes names of an exclude or include list, each by its main name.
    void exclude(const std::vector<std::string> &names);
    void keep_only(const std::vector<std::string> &names);
    bool keeps(const std::string &main) const;
    // Whether the games are read as they are.
    bool changes_nothing() const { return aliases.empty() && excluded.empty() && !only_given; }
};

// The games of `read` as `selection` has them. The players keep the order of
// their first appearance in `read` (a folded name takes the place of its
// first spelling seen), so that ties rank as they would without folding;
// players left out disappear. Games that folding turns into an engine
// playing itself are counted as skipped, as the reader counts them.
ratingcore::GameTable select_games(const ratingcore::GameTable &read, const GameSelection &selection);

}  // namespace ordo
