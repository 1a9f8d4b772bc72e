/*
 * Measures how much of a PGN holds finished games and copies that much to a temporary file. The
 * path overload reads the end of the file and passes it, with its offset, to the text overload,
 * which looks backwards for a termination. The size found is what write_complete_games_copy()
 * expects.
 */
#include "calc/complete_games.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr qint64 kTail = 1 << 20;

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// True when the line holding position `at` is a tag line: its first
// character after blanks is '['.
bool on_tag_line(const QByteArray &text, qsizetype at)
{
    // Without an earlier line break lastIndexOf() gives -1, so the line starts at 0.
    qsizetype start = text.lastIndexOf('\n', at) + 1;
    while (start < at && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return start < text.size() && text[start] == '[';
}

// The end of the termination that ends the text before `end`, or -1.
qsizetype termination_end(const QByteArray &text, qsizetype end)
{
    static const std::array<QByteArray, 4> marks{"1-0", "0-1", "1/2-1/2", "*"};
    for (const QByteArray &mark : marks) {
        const qsizetype from = end - mark.size();
        if (from < 0 || std::memcmp(text.constData() + from, mark.constData(), std::size_t(mark.size())) != 0)
            continue;
        // A mark must stand alone: "11-0" does not count as "1-0", while "}1-0" does. The tag line
        // test rejects the "1-0" in [Event "A 1-0 B"]. At the start of the text a blank is assumed
        // before the mark.
        const char before = from > 0 ? text[from - 1] : ' ';
        if ((is_blank(before) || before == ']' || before == '}' || before == ')') && !on_tag_line(text, from))
            return end;
    }
    return -1;
}

}  // namespace

qint64 complete_games_size(const QByteArray &tail, qint64 offset, qint64 file_size)
{
    qsizetype end = tail.size();
    while (end > 0 && is_blank(tail[end - 1]))
        --end;
    if (termination_end(tail, end) >= 0)
        return file_size;
    // The last termination before the game being written.
    for (qsizetype at = end; at > 0; --at) {
        // A termination must be followed by a blank or the end of the text. For "1-0\n\n1. e4" the
        // scan stops at 3, and the result is offset + 4, just past the first line break.
        if (at < tail.size() && !is_blank(tail[at]))
            continue;
        const qsizetype found = termination_end(tail, at);
        if (found < 0)
            continue;
        const qsizetype line_end = tail.indexOf('\n', found);
        return offset + (line_end < 0 ? found : line_end + 1);
    }
    // Nothing complete within the tail: the whole file when the tail is not
    // the whole file, as a game longer than that is past belief.
    return offset > 0 ? file_size : 0;
}

std::optional<qint64> complete_games_size(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    const qint64 offset = size > kTail ? size - kTail : 0;
    if (!file.seek(offset))
        return std::nullopt;
    const QByteArray tail = file.read(size - offset);
    // The size was taken before reading, so a file that shrank meanwhile gives a short read and no
    // answer.
    if (tail.size() != size - offset)
        return std::nullopt;
    return complete_games_size(tail, offset, size);
}

bool write_complete_games_copy(const QString &pgn, qint64 size, const QString &out, QString *copy, QString *error)
{
    QFile source(pgn);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    QTemporaryFile target(QFileInfo(out).absoluteFilePath() + QStringLiteral("_live_tmp_XXXXXX.pgn"));
    // The copy must outlive this object, so on success the caller has to delete it.
    target.setAutoRemove(false);
    if (!target.open()) {
        *error = target.errorString();
        return false;
    }
    *copy = target.fileName();
    qint64 left = size;
    // Stops after `size` bytes, leaving out whatever was appended since the measurement. A source
    // that ends sooner counts as a failure.
    while (left > 0) {
        const QByteArray block = source.read(std::min<qint64>(left, 4 << 20));
        if (block.isEmpty() || target.write(block) != block.size()) {
            *error = block.isEmpty() ? source.errorString() : target.errorString();
            target.remove();
            copy->clear();
            return false;
        }
        left -= block.size();
    }
    // Buffered bytes may fail to reach the disk only here, so success is not reported before this.
    if (!target.flush()) {
        *error = target.errorString();
        target.remove();
        copy->clear();
        return false;
    }
    return true;
}
