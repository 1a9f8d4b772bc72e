#include "anchors/pgn_engines.h"

#include "i18n/catalogue.h"
#include "text/name_order.h"
#include "text/file_names.h"
#include "text/scan.h"

#include "ratingcore/pgn_name.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using Byte = unsigned char;

// Small enough to stay in the processor's cache between the read and the scan.
constexpr qint64 kBlockSize = qint64{256} * 1024;

// Room in front of each block for the few bytes carried over from the last one.
constexpr qint64 kCarryRoom = 16;

bool starts_with_tag_name(const Byte *p)
{
    return std::memcmp(p, "[White", 6) == 0 || std::memcmp(p, "[Black", 6) == 0;
}

int space_at(const Byte *p, const Byte *end)
{
    return ratingcore::blank_at(reinterpret_cast<const char *>(p), reinterpret_cast<const char *>(end));
}

int space_before(const Byte *begin, const Byte *p)
{
    return ratingcore::blank_before(reinterpret_cast<const char *>(begin), reinterpret_cast<const char *>(p));
}

// Number of bytes at the end of [begin, end) that open a UTF-8 sequence the
// block does not complete.
int incomplete_tail(const Byte *begin, const Byte *end)
{
    return text::incomplete_utf8_tail(QByteArrayView(begin, end));
}

// The first line end ('\n' or '\r') in [p, end), or nullptr.
const Byte *find_line_end(const Byte *p, const Byte *end)
{
    const auto *lf = static_cast<const Byte *>(std::memchr(p, '\n', std::size_t(end - p)));
    const Byte *stop = lf ? lf : end;
    const auto *cr = static_cast<const Byte *>(std::memchr(p, '\r', std::size_t(stop - p)));
    return cr ? cr : lf;
}

// Distinct raw tag values of White and Black tag lines, fed block by block.
// Candidate lines are found by jumping to the next '[': it counts only when
// nothing but white space lies between it and the start of its line. Since
// only a line's first character matters, whatever '[' is found settles its
// line, and the scan jumps on to the line's end, past the bracketed comments
// that fill the move text of some files. Only the few bytes of an undecided
// tag head or character are carried between blocks; a tag value being read
// is gathered in `value_`.
class TagScanner {
public:
    // Scans the block at buf[carry, carry + size), the carried bytes already
    // at buf[0, carry); returns how many bytes of the block's end to carry,
    // which the caller moves to the front of the next block.
    qint64 feed(Byte *buf, qint64 carry, qint64 size);

    const std::unordered_set<std::string> &values() const { return values_; }

private:
    enum class State { Seek, SkipLine, Spaces, Value };

    bool blank_before(const Byte *begin, const Byte *p) const;
    const Byte *seek(const Byte *begin, const Byte *p, const Byte *end, qint64 &carry);
    const Byte *skip_line(const Byte *p, const Byte *end);
    const Byte *spaces(const Byte *p, const Byte *end, qint64 &carry);
    const Byte *value(const Byte *p, const Byte *end);

    State state_ = State::Seek;
    bool blank_at_start_ = true;  // the line holds only white space up to the block's start
    int spaces_seen_ = 0;
    bool quote_pending_ = false;  // the last value byte read was a '"' at a block's end
    std::string value_;
    std::unordered_set<std::string> values_;
};

bool TagScanner::blank_before(const Byte *begin, const Byte *p) const
{
    while (p > begin) {
        const Byte c = p[-1];
        if (c == '\n' || c == '\r')
            return true;
        const int n = space_before(begin, p);
        if (n == 0)
            return false;
        p -= n;
    }
    return blank_at_start_;
}

qint64 TagScanner::feed(Byte *buf, qint64 carry, qint64 size)
{
    const Byte *begin = buf;
    const Byte *end = buf + carry + size;
    const Byte *p = buf;
    qint64 keep = 0;
    while (p < end && keep == 0) {
        switch (state_) {
        case State::Seek:
            p = seek(begin, p, end, keep);
            break;
        case State::SkipLine:
            p = skip_line(p, end);
            break;
        case State::Spaces:
            p = spaces(p, end, keep);
            break;
        case State::Value:
            p = value(p, end);
            break;
        }
    }
    if (state_ == State::Seek && keep == 0)
        keep = incomplete_tail(begin, end);
    const Byte *cut = end - keep;
    blank_at_start_ = state_ == State::Seek && blank_before(begin, cut);
    return keep;
}

const Byte *TagScanner::seek(const Byte *begin, const Byte *p, const Byte *end, qint64 &carry)
{
    const Byte *q = static_cast<const Byte *>(std::memchr(p, '[', std::size_t(end - p)));
    if (q == nullptr)
        return end;
    if (end - q < 6) {
        if (blank_before(begin, q)) {
            carry = end - q;
            return end;
        }
    } else if (starts_with_tag_name(q) && blank_before(begin, q)) {
        state_ = State::Spaces;
        spaces_seen_ = 0;
        return q + 6;
    }
    state_ = State::SkipLine;
    return q + 1;
}

const Byte *TagScanner::skip_line(const Byte *p, const Byte *end)
{
    const Byte *line_end = find_line_end(p, end);
    if (line_end == nullptr)
        return end;
    state_ = State::Seek;
    return line_end;
}

const Byte *TagScanner::spaces(const Byte *p, const Byte *end, qint64 &carry)
{
    while (p < end) {
        const int n = space_at(p, end);
        if (n > 0) {
            ++spaces_seen_;
            p += n;
            continue;
        }
        const int cut = incomplete_tail(p, end);
        if (cut > 0 && end - p == cut) {
            carry = cut;
            return end;
        }
        if (spaces_seen_ > 0 && *p == '"') {
            state_ = State::Value;
            value_.clear();
            quote_pending_ = false;
            return p + 1;
        }
        state_ = State::SkipLine;
        return p;
    }
    return end;
}

const Byte *TagScanner::value(const Byte *p, const Byte *end)
{
    if (quote_pending_) {
        quote_pending_ = false;
        if (*p == ']') {
            values_.insert(value_);
            state_ = State::SkipLine;
            return p + 1;
        }
        value_.push_back('"');
    }
    // The first character of a value may itself be a '"': the closing "]
    // is looked for only after it.
    if (value_.empty()) {
        if (*p == '\n' || *p == '\r') {
            state_ = State::Seek;
            return p;
        }
        value_.push_back(char(*p++));
    }
    const Byte *run = p;
    while (p < end) {
        const Byte c = *p;
        if (c == '\n' || c == '\r') {
            state_ = State::Seek;
            return p;
        }
        if (c == '"') {
            if (p + 1 == end) {
                value_.append(reinterpret_cast<const char *>(run), std::size_t(p - run));
                quote_pending_ = true;
                return end;
            }
            if (p[1] == ']') {
                value_.append(reinterpret_cast<const char *>(run), std::size_t(p - run));
                values_.insert(value_);
                state_ = State::SkipLine;
                return p + 2;
            }
        }
        ++p;
    }
    value_.append(reinterpret_cast<const char *>(run), std::size_t(p - run));
    return end;
}

QString not_a_file_error(const QString &path)
{
    return i18n::tr(QStringLiteral("err_not_regular_file"), {{QStringLiteral("path"), path}});
}

} // namespace

QStringView trimmed_name(QStringView name)
{
    const std::u16string_view kept = ratingcore::trimmed_name(std::u16string_view(name.utf16(), std::size_t(name.size())));
    return name.sliced(qsizetype(kept.data() - name.utf16()), qsizetype(kept.size()));
}

PgnScan scan_pgn_engines(const QString &path, bool drop_unknown)
{
    return scan_pgn_engines(path, drop_unknown, kBlockSize);
}

PgnScan scan_pgn_engines(const QString &path, bool drop_unknown, qint64 block_size)
{
    block_size = std::max<qint64>(block_size, 1);
    PgnScan result;
    const QFileInfo info(path);
    // A pipe or a device would block or never end; a folder fails at open.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        result.error = not_a_file_error(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
        return result;
    }

    std::vector<Byte> buffer(std::size_t(kCarryRoom + block_size));
    // A byte-order mark at the very start is no part of the first line, as
    // for any text read as UTF-8.
    qint64 carry = file.read(reinterpret_cast<char *>(buffer.data()), 3);
    if (carry < 0) {
        result.error = file.errorString();
        return result;
    }
    if (carry == 3 && std::memcmp(buffer.data(), "\xEF\xBB\xBF", 3) == 0)
        carry = 0;

    TagScanner scanner;
    while (true) {
        const qint64 got = file.read(reinterpret_cast<char *>(buffer.data() + carry), block_size);
        if (got < 0) {
            result.error = file.errorString();
            return result;
        }
        if (got == 0)
            break;
        const qint64 keep = scanner.feed(buffer.data(), carry, got);
        if (keep > 0)
            std::memmove(buffer.data(), buffer.data() + carry + got - keep, std::size_t(keep));
        carry = keep;
    }

    QSet<QString> names;
    // fromUtf8 would drop a U+FEFF that opens a value; there it is a character
    // of the name, not the file's byte-order mark.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    for (const std::string &raw : scanner.values()) {
        const std::string_view trimmed = ratingcore::trimmed_name(raw);
        const QString name = utf8.decode(QByteArrayView(trimmed.data(), qsizetype(trimmed.size())));
        if (drop_unknown
            && (name.isEmpty() || name == QLatin1String("?") || name == QLatin1String("Unknown")))
            continue;
        names.insert(name);
    }
    result.names = QStringList(names.cbegin(), names.cend());
    sort_by_code_point(result.names);
    result.ok = true;
    return result;
}
