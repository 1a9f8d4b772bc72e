#pragma once

#include "game_table.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ratingcore {

// Reads the White, Black and Result tags of each game into a GameTable.
// Names follow the window's engine-list rule: the value runs to the first '"'
// directly followed by ']', is trimmed by trimmed_name, and escapes are not decoded, so that
// anchors picked in the window match. Games with another result than 1-0, 0-1
// or 1/2-1/2, a missing name, or the same engine on both sides are skipped and
// counted. Movetext is never looked at beyond finding where a game ends,
// but for the last game: it counts only once its movetext ends with a game
// termination (1-0, 0-1, 1/2-1/2, * or its Result tag's value). A game that a
// tournament manager is still writing is then left for the next read,
// neither counted nor skipped; so is the unfinished line that would begin
// the game after it.
class PgnScanner {
public:
    explicit PgnScanner(GameTable &table);

    // Text must be cut at line ends (a final unterminated line is fine at the
    // very end of the input).
    void feed(const char *data, std::size_t size);
    // Closes the last game.
    void finish();

    // Calls fn with the number of games seen each time `every` more were seen.
    void set_progress(std::uint64_t every, std::function<void(std::uint64_t)> fn);
    std::uint64_t games_seen() const { return games_seen_; }

private:
    bool take_tag_line(const char *begin, const char *end);
    void close_game();
    // Keeps the input's last few bytes before its trailing blanks.
    void note_tail(const char *begin, const char *end);
    bool last_game_complete() const;

    GameTable &table_;
    bool started_ = false;
    bool in_tags_ = false;
    bool game_open_ = false;
    int white_ = -1;
    int black_ = -1;
    int result_ = -1;  // Outcome value, or -1 when absent or unusable
    std::string tail_;
    bool tail_blank_after_ = false;
    std::string result_text_;  // the last game's Result tag, as written
    std::uint64_t games_seen_ = 0;
    std::uint64_t progress_every_ = 0;
    std::function<void(std::uint64_t)> progress_;
};

// Reads a whole PGN file in large blocks. On failure returns false with a
// one-line reason in *error; games read before a read error stay in the table.
bool read_pgn_file(const std::string &path, GameTable &table, std::string *error,
                   std::uint64_t progress_every = 0,
                   std::function<void(std::uint64_t)> progress = {});

void read_pgn_text(std::string_view text, GameTable &table);

}  // namespace ratingcore
