/*
 * Fuzzes pgn_tag_name on one text at a time: a name must come out trimmed and from a White or
 * Black tag, and padding must not alter the answer.
 */
#include "fuzz_check.h"

#include "tests/support/reference_rules.h"

#include "anchors/pgn_engines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString line = utf8_text(data, size);
    const std::optional<QString> name = pgn_tag_name(line);
    if (name) {
        FUZZ_CHECK(*name == name->trimmed());
        const QString trimmed = line.trimmed();
        FUZZ_CHECK(trimmed.startsWith(QLatin1String("[White"))
                   || trimmed.startsWith(QLatin1String("[Black")));
    }
    // Surrounding white space and the line end never change what a line yields.
    const QString padded = QLatin1String(" \t") + line + QLatin1String("\r\n");
    // Comparing the optionals also demands that a line without a name still yields none.
    FUZZ_CHECK(pgn_tag_name(padded) == name);
    return 0;
}
