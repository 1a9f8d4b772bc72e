#include "pgn_reader.h"

#include "pgn_name.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace ratingcore {

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool has_text(const char *begin, const char *end)
{
    for (; begin < end; ++begin) {
        if (!is_blank(*begin))
            return true;
    }
    return false;
}

bool is_tag_name_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The tag's value: from after the opening quote to the first '"' that is
// directly followed by ']', at least one character long, trimmed as every
// engine name is.
std::string_view tag_value(const char *open_quote, const char *end)
{
    const char *from = open_quote + 2;
    while (from < end) {
        const char *q = static_cast<const char *>(std::memchr(from, '"', end - from));
        if (!q || q + 1 >= end)
            return {};
        if (q[1] == ']')
            return trimmed_name(std::string_view(open_quote + 1, std::size_t(q - open_quote - 1)));
        from = q + 1;
    }
    return {};
}

// Appends text with each run of blanks as one space, so that a tail noted in
// blocks reads the same as one noted at once: blocks end at line ends, and
// the blanks around a cut are otherwise seen as two runs.
void append_collapsed(std::string &out, const char *from, const char *to)
{
    for (; from < to; ++from) {
        if (!is_blank(*from))
            out += *from;
        else if (out.empty() || out.back() != ' ')
            out += ' ';
    }
}

int outcome_of(std::string_view result)
{
    if (result == "1-0")
        return static_cast<int>(Outcome::WhiteWin);
    if (result == "0-1")
        return static_cast<int>(Outcome::BlackWin);
    if (result == "1/2-1/2")
        return static_cast<int>(Outcome::Draw);
    return -1;
}

}  // namespace

PgnScanner::PgnScanner(GameTable &table) : table_(table) {}

void PgnScanner::set_progress(std::uint64_t every, std::function<void(std::uint64_t)> fn)
{
    progress_every_ = every;
    progress_ = std::move(fn);
}

void PgnScanner::feed(const char *data, std::size_t size)
{
    const char *p = data;
    const char *const end = data + size;
    note_tail(p, end);
    if (!started_) {
        started_ = true;
        if (size >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
            p += 3;
    }
    bool at_line_start = true;
    // Tag lines start with '[', so movetext is skipped with memchr; only the
    // gaps inside a tag section are looked at byte by byte.
    while (p < end) {
        // Most tag lines follow another one directly.
        if (at_line_start && *p == '[') {
            const char *eol = static_cast<const char *>(std::memchr(p, '\n', end - p));
            if (!eol)
                eol = end;
            if (take_tag_line(p, eol)) {
                p = eol < end ? eol + 1 : end;
                continue;
            }
        }
        const char *q = static_cast<const char *>(std::memchr(p, '[', end - p));
        const char *gap_end = q ? q : end;
        if (in_tags_ && has_text(p, gap_end))
            in_tags_ = false;
        if (!q)
            break;
        // Any blank may indent a tag line, as in the window's engine scan.
        const char *b = q;
        while (b > p) {
            const int n = blank_before(p, b);
            if (n == 0)
                break;
            b -= n;
        }
        const bool line_start = b == p ? at_line_start : b[-1] == '\n';
        const char *eol = static_cast<const char *>(std::memchr(q, '\n', end - q));
        if (!eol)
            eol = end;
        if (line_start && take_tag_line(q, eol)) {
            p = eol < end ? eol + 1 : end;
            at_line_start = true;
            continue;
        }
        in_tags_ = false;
        p = q + 1;
        at_line_start = false;
    }
}

bool PgnScanner::take_tag_line(const char *begin, const char *end)
{
    const char *name = begin + 1;
    const char *c = name;
    while (c < end && is_tag_name_char(*c))
        ++c;
    const char *name_end = c;
    if (name_end == name || c >= end || blank_at(c, end) == 0)
        return false;
    while (c < end) {
        const int n = blank_at(c, end);
        if (n == 0)
            break;
        c += n;
    }
    if (c >= end || *c != '"')
        return false;

    if (!in_tags_ && game_open_)
        close_game();
    game_open_ = true;
    in_tags_ = true;

    const std::string_view tag(name, name_end - name);
    if (tag == "White") {
        const std::string_view v = tag_value(c, end);
        white_ = v.empty() ? -1 : table_.intern(v);
    } else if (tag == "Black") {
        const std::string_view v = tag_value(c, end);
        black_ = v.empty() ? -1 : table_.intern(v);
    } else if (tag == "Result") {
        const std::string_view v = tag_value(c, end);
        result_ = outcome_of(v);
        result_text_.clear();
        append_collapsed(result_text_, v.data(), v.data() + std::min<std::size_t>(v.size(), 16));
    }
    return true;
}

void PgnScanner::close_game()
{
    if (white_ >= 0 && black_ >= 0 && result_ >= 0 && white_ != black_)
        table_.add_game(white_, black_, static_cast<Outcome>(result_));
    else
        table_.add_skipped();
    white_ = black_ = result_ = -1;
    result_text_.clear();
    game_open_ = false;
    ++games_seen_;
    if (progress_every_ && progress_ && games_seen_ % progress_every_ == 0)
        progress_(games_seen_);
}

void PgnScanner::note_tail(const char *begin, const char *end)
{
    constexpr std::size_t kKept = 24;
    // An unfinished line opening with '[' is the next game's first tag being
    // written: the game before it ends where that line starts.
    const char *line = end;
    while (line > begin && line[-1] != '\n')
        --line;
    const char *first = line;
    while (first < end && (*first == ' ' || *first == '\t'))
        ++first;
    if (first < end && *first == '[')
        end = line;
    const char *last = end;
    while (last > begin && is_blank(last[-1]))
        --last;
    if (last == begin) {
        tail_blank_after_ = tail_blank_after_ || end > begin;
        return;
    }
    // The last kKept characters once blank runs are collapsed; when the block
    // holds that many, what came before it no longer shows.
    const char *from = last;
    std::size_t kept = 0;
    while (from > begin && kept < kKept) {
        if (is_blank(from[-1])) {
            while (from > begin && is_blank(from[-1]))
                --from;
        } else {
            --from;
        }
        ++kept;
    }
    if (from > begin) {
        tail_.clear();
    } else if (tail_blank_after_ && (tail_.empty() || tail_.back() != ' ')) {
        // Blanks cut off the end of the last block still part it from this one.
        tail_ += ' ';
    }
    append_collapsed(tail_, from, last);
    if (tail_.size() > kKept)
        tail_.erase(0, tail_.size() - kKept);
    tail_blank_after_ = last < end;
}

bool PgnScanner::last_game_complete() const
{
    // Tags without movetext yet: the game is being written.
    if (in_tags_)
        return false;
    for (const std::string_view mark : {std::string_view("1-0"), std::string_view("0-1"), std::string_view("1/2-1/2"),
                                        std::string_view("*"), std::string_view(result_text_)}) {
        if (mark.empty())
            continue;
        if (tail_.size() < mark.size() || tail_.compare(tail_.size() - mark.size(), mark.size(), mark) != 0)
            continue;
        if (tail_.size() == mark.size())
            return true;
        const char before = tail_[tail_.size() - mark.size() - 1];
        if (is_blank(before) || before == ']' || before == '}' || before == ')')
            return true;
    }
    return false;
}

void PgnScanner::finish()
{
    if (game_open_) {
        if (last_game_complete()) {
            close_game();
        } else {
            white_ = black_ = result_ = -1;
            result_text_.clear();
            game_open_ = false;
        }
    }
    in_tags_ = false;
}

bool read_pgn_file(const std::string &path, GameTable &table, std::string *error,
                   std::uint64_t progress_every, std::function<void(std::uint64_t)> progress)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    PgnScanner scanner(table);
    scanner.set_progress(progress_every, std::move(progress));

    std::vector<char> buffer(4u << 20);
    std::size_t kept = 0;  // bytes of an unfinished line carried to the next block
    for (;;) {
        if (kept == buffer.size())
            buffer.resize(buffer.size() * 2);
        const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file.get());
        if (got == 0) {
            if (std::ferror(file.get())) {
                *error = "cannot read " + path + ": " + std::strerror(errno);
                return false;
            }
            break;
        }
        const std::size_t filled = kept + got;
        std::size_t cut = filled;
        while (cut > 0 && buffer[cut - 1] != '\n')
            --cut;
        if (cut == 0) {
            kept = filled;
            continue;
        }
        scanner.feed(buffer.data(), cut);
        kept = filled - cut;
        std::memmove(buffer.data(), buffer.data() + cut, kept);
    }
    if (kept > 0)
        scanner.feed(buffer.data(), kept);
    scanner.finish();
    return true;
}

void read_pgn_text(std::string_view text, GameTable &table)
{
    PgnScanner scanner(table);
    scanner.feed(text.data(), text.size());
    scanner.finish();
}

}  // namespace ratingcore
