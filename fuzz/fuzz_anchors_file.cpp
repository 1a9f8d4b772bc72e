#include "fuzz_check.h"

#include "anchors/anchors_file.h"

namespace {

// Names that the written form carries back unchanged: every name without a
// line end or a blank at either end (those are trimmed on reading).
bool survives_writing(const QString &name)
{
    return !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r')) && name == name.trimmed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const AnchorsRead read = read_anchors_text(utf8_text(data, size));
    if (!read.ok) {
        FUZZ_CHECK(read.anchors.isEmpty());
        FUZZ_CHECK(!read.error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(read.error.isEmpty());

    QList<Anchor> kept;
    for (const Anchor &anchor : read.anchors) {
        if (survives_writing(anchor.name))
            kept.append(anchor);
    }
    const QByteArray written = anchors_file_text(kept);
    const AnchorsRead back = read_anchors_text(QString::fromUtf8(written));
    FUZZ_CHECK(back.ok);
    FUZZ_CHECK(back.anchors == kept);
    return 0;
}
