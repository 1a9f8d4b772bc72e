/*
 * Turns player names into dense indices and folds games into counts per ordered pairing, both
 * through hash tables with linear probing. The slot arrays hold indices into the parallel vectors
 * of names, pairings and their hashes or keys, so growing a slot array leaves the indices already
 * handed out valid. A game needs both players' indices from intern first; pair_slot then finds or
 * creates the entry, and the per-player totals are summed from the pairings on request.
 */
#include "game_table.h"

#include <cstring>

namespace ratingcore {

namespace {

// Eight bytes at a time: names are hashed twice per game.
std::uint64_t hash_name(std::string_view s)
{
    // The length goes into the seed because the tail is padded with zeros: without it, a short
    // name and the same name followed by a zero byte could hash alike.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ s.size();
    const char *p = s.data();
    std::size_t left = s.size();
    while (left >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
        p += 8;
        left -= 8;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, left);
    h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 29);
}

std::uint64_t pair_key(int white, int black)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(white)) << 32)
        | static_cast<std::uint32_t>(black);
}

// White sits in the upper half of the key and the slot mask keeps low bits only, so unmixed keys
// would start one black player's pairings with every white on the same slot.
std::uint64_t mix(std::uint64_t k)
{
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return k;
}

}  // namespace

GameTable::GameTable() : name_slots_(64, -1), pair_slots_(256, -1) {}

int GameTable::find(std::string_view name) const
{
    const std::uint64_t h = hash_name(name);
    const std::size_t mask = name_slots_.size() - 1;
    // Ends because the table is kept at most half full, so the probe meets an empty slot.
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const int slot = name_slots_[i];
        if (slot < 0)
            return -1;
        if (name_hashes_[slot] == h && names_[slot] == name)
            return slot;
    }
}

int GameTable::intern(std::string_view name)
{
    const int found = find(name);
    if (found >= 0)
        return found;
    // Growing comes before the slot search, since it moves the entries. With 64 slots the 32nd
    // name still fits (64 > 64 is false) and the 33rd doubles the array to 128, which keeps the
    // size a power of two for the mask.
    if ((names_.size() + 1) * 2 > name_slots_.size())
        grow_names();
    const int index = static_cast<int>(names_.size());
    names_.emplace_back(name);
    name_hashes_.push_back(hash_name(name));
    const std::size_t mask = name_slots_.size() - 1;
    std::size_t i = name_hashes_.back() & mask;
    while (name_slots_[i] >= 0)
        i = (i + 1) & mask;
    name_slots_[i] = index;
    return index;
}

void GameTable::grow_names()
{
    std::vector<int> slots(name_slots_.size() * 2, -1);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t n = 0; n < names_.size(); ++n) {
        std::size_t i = name_hashes_[n] & mask;
        while (slots[i] >= 0)
            i = (i + 1) & mask;
        slots[i] = static_cast<int>(n);
    }
    name_slots_.swap(slots);
}

int GameTable::pair_slot(int white, int black)
{
    // Tournaments often list a pairing's games together.
    if (last_pair_ >= 0 && pairs_[last_pair_].white == white && pairs_[last_pair_].black == black)
        return last_pair_;
    const std::uint64_t key = pair_key(white, black);
    std::size_t mask = pair_slots_.size() - 1;
    std::size_t i = mix(key) & mask;
    for (; pair_slots_[i] >= 0; i = (i + 1) & mask) {
        if (pair_keys_[pair_slots_[i]] == key)
            return last_pair_ = pair_slots_[i];
    }
    if ((pairs_.size() + 1) * 2 > pair_slots_.size()) {
        grow_pairs();
        mask = pair_slots_.size() - 1;
        // The slot found above belongs to the old array, so the probe starts again under the wider
        // mask.
        i = mix(key) & mask;
        while (pair_slots_[i] >= 0)
            i = (i + 1) & mask;
    }
    const int index = static_cast<int>(pairs_.size());
    PairResults pair;
    pair.white = white;
    pair.black = black;
    pairs_.push_back(pair);
    pair_keys_.push_back(key);
    pair_slots_[i] = index;
    return last_pair_ = index;
}

void GameTable::grow_pairs()
{
    std::vector<int> slots(pair_slots_.size() * 2, -1);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t n = 0; n < pairs_.size(); ++n) {
        std::size_t i = mix(pair_keys_[n]) & mask;
        while (slots[i] >= 0)
            i = (i + 1) & mask;
        slots[i] = static_cast<int>(n);
    }
    pair_slots_.swap(slots);
}

void GameTable::add_game(int white, int black, Outcome outcome)
{
    // The reference holds only until the next new pairing, whose push_back may move pairs_.
    PairResults &pair = pairs_[pair_slot(white, black)];
    switch (outcome) {
    case Outcome::WhiteWin:
        ++pair.white_wins;
        ++white_wins_;
        break;
    case Outcome::Draw:
        ++pair.draws;
        ++draws_;
        break;
    case Outcome::BlackWin:
        ++pair.black_wins;
        ++black_wins_;
        break;
    }
}

void GameTable::add_games(int white, int black, const PairResults &counts)
{
    PairResults &pair = pairs_[pair_slot(white, black)];
    pair.white_wins += counts.white_wins;
    pair.draws += counts.draws;
    pair.black_wins += counts.black_wins;
    white_wins_ += counts.white_wins;
    draws_ += counts.draws;
    black_wins_ += counts.black_wins;
}

std::vector<std::uint64_t> GameTable::games_per_player() const
{
    std::vector<std::uint64_t> games(names_.size(), 0);
    for (const PairResults &p : pairs_) {
        games[p.white] += p.games();
        games[p.black] += p.games();
    }
    return games;
}

std::vector<double> GameTable::points_per_player() const
{
    std::vector<double> points(names_.size(), 0.0);
    for (const PairResults &p : pairs_) {
        // Three white wins, two draws and one black win give 4 points to White and 2 to Black.
        points[p.white] += p.white_wins + 0.5 * p.draws;
        points[p.black] += p.black_wins + 0.5 * p.draws;
    }
    return points;
}

}  // namespace ratingcore
