#include "fuzz_check.h"

#include "tests/support/reference_rules.h"

#include "anchors/pgn_engines.h"
#include "text/name_order.h"

#include <QByteArray>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

// The scanner reads a file by path and its block machine is internal, so each
// input is written to one in-memory file, rewritten in place for every run and
// opened through its /proc/self/fd path.

namespace {

class ScratchFile {
public:
    ScratchFile() : fd_(memfd_create("quorvel-fuzz-pgn", MFD_CLOEXEC))
    {
        FUZZ_CHECK(fd_ >= 0);
        path_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
    }
    ~ScratchFile() { ::close(fd_); }

    const QString &write(const std::uint8_t *data, std::size_t size)
    {
        FUZZ_CHECK(::ftruncate(fd_, 0) == 0);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, off_t(done));
            FUZZ_CHECK(n > 0);
            done += std::size_t(n);
        }
        return path_;
    }

private:
    int fd_;
    QString path_;
};

bool is_unknown(const QString &name)
{
    return name.isEmpty() || name == QLatin1String("?") || name == QLatin1String("Unknown");
}

// The tag rule applied line by line to the decoded text, for valid UTF-8
// only: undecodable bytes are replaced per value in the scanner but per line
// here, which may legitimately differ.
std::optional<QStringList> names_line_by_line(const std::uint8_t *data, std::size_t size)
{
    QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    QSet<QString> names;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        if (const std::optional<QString> name = pgn_tag_name(QStringView(text).sliced(start, end - start)))
            names.insert(*name);
        start = end + 1;
    }
    QStringList sorted(names.cbegin(), names.cend());
    sort_by_code_point(sorted);
    return sorted;
}

// The default block is 256 KiB, which fuzz inputs never fill; a block of this
// size reads them the same way in one piece without zeroing a large buffer on
// every run.
constexpr qint64 kWholeBlock = 8192;

// Small blocks put tag heads, values, quotes and multi-byte characters across
// block boundaries; very small ones only for short inputs, to keep runs fast.
qint64 small_block(const std::uint8_t *data, std::size_t size)
{
    const unsigned pick = size > 0 ? data[0] : 0;
    return size <= 1024 ? 1 + pick % 7 : 8 + pick % 57;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static ScratchFile file;
    const QString &path = file.write(data, size);

    const PgnScan all = scan_pgn_engines(path, false, kWholeBlock);
    FUZZ_CHECK(all.ok);
    // By code point: a character beyond U+FFFF sorts after U+FFFD, unlike
    // QString's own order of UTF-16 units.
    FUZZ_CHECK(std::is_sorted(all.names.cbegin(), all.names.cend(), code_point_less));
    FUZZ_CHECK(std::adjacent_find(all.names.cbegin(), all.names.cend()) == all.names.cend());
    for (const QString &name : all.names)
        FUZZ_CHECK(name == name.trimmed());

    const PgnScan blocks = scan_pgn_engines(path, false, small_block(data, size));
    FUZZ_CHECK(blocks.ok);
    FUZZ_CHECK(blocks.names == all.names);

    const PgnScan silent = scan_pgn_engines(path, true, kWholeBlock);
    FUZZ_CHECK(silent.ok);
    QStringList known = all.names;
    known.removeIf(is_unknown);
    FUZZ_CHECK(silent.names == known);

    if (const std::optional<QStringList> reference = names_line_by_line(data, size))
        FUZZ_CHECK(all.names == *reference);
    return 0;
}
