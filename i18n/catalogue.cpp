/*
 * Finds a text by key in the current language, falls back to French and then to the key itself,
 * and fills in {name} placeholders. tr flattens its values for tr_list, which takes the tables
 * from LANGS, asks lookup for the text and passes it to substitute. The language code is the only
 * state that changes, and it sits in one atomic word; the tables are only read once built.
 */
#include "i18n/catalogue.h"

#include "i18n/catalogue_data.h"

#include <atomic>
#include <cstdint>

namespace i18n {
namespace {

// If a key appears twice in the entries, the later text replaces the earlier one.
Table make_table(const data::Entry *entries, std::size_t n)
{
    Table t;
    t.reserve(int(n));
    for (std::size_t i = 0; i < n; ++i)
        t.insert(QString::fromUtf8(entries[i].key), QString::fromUtf8(entries[i].text));
    return t;
}

// The code is packed into one 64-bit word so that worker threads read it
// without a lock and never see half of a change. Codes longer than eight
// Latin-1 characters cannot be catalogue languages; they keep their first eight.
std::atomic<std::uint64_t> g_lang{std::uint64_t('f') | std::uint64_t('r') << 8};

std::uint64_t pack(const QString &code)
{
    const QByteArray bytes = code.toLatin1();
    std::uint64_t word = 0;
    // The first character goes in the lowest byte: "fr" becomes 0x7266. The cast to uint8_t keeps
    // a character above 0x7f from spreading its sign over the higher bytes.
    for (int i = 0; i < bytes.size() && i < 8; ++i)
        word |= std::uint64_t(std::uint8_t(bytes[i])) << (8 * i);
    return word;
}

QString unpack(std::uint64_t word)
{
    QByteArray bytes;
    // The first zero byte ends the code, so a short one comes back at its own length.
    for (int i = 0; i < 8 && (word >> (8 * i)) & 0xff; ++i)
        bytes.append(char((word >> (8 * i)) & 0xff));
    return QString::fromLatin1(bytes);
}

}  // namespace

const QStringList &language_codes()
{
    static const QStringList codes{QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("es"),
                                   QStringLiteral("nl"), QStringLiteral("de")};
    return codes;
}

const QHash<QString, Table> &LANGS()
{
    // Built once, on first use; C++ guarantees a thread-safe initialisation.
    static const QHash<QString, Table> langs{
        {QStringLiteral("fr"), make_table(data::fr, data::fr_size)},
        {QStringLiteral("en"), make_table(data::en, data::en_size)},
        {QStringLiteral("es"), make_table(data::es, data::es_size)},
        {QStringLiteral("nl"), make_table(data::nl, data::nl_size)},
        {QStringLiteral("de"), make_table(data::de, data::de_size)},
    };
    return langs;
}

QString current_lang()
{
    return unpack(g_lang.load());
}

// The code is not checked here; one without a table makes lookup use French.
void set_current_lang(const QString &code)
{
    g_lang.store(pack(code));
}

// With n = 3, "{n} of {m}" becomes "3 of {m}": unknown names stay as written. Inserted values are
// not scanned again, so braces inside them stay too.
QString substitute(const QString &text, const QList<std::pair<QString, QString>> &values)
{
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{')) {
            const int close = text.indexOf(QLatin1Char('}'), i + 1);
            if (close > i) {
                const QStringView name = QStringView(text).mid(i + 1, close - i - 1);
                bool found = false;
                for (const auto &v : values) {
                    if (v.first == name) {
                        out += v.second;
                        found = true;
                        break;
                    }
                }
                if (found) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After an unknown name only the brace is copied, so a placeholder further on is still
        // found: in "{a {n}" the scan reaches "{n}".
        out += c;
        ++i;
    }
    return out;
}

QString lookup(const QHash<QString, Table> &langs, const QString &code, const QString &key)
{
    // Gives the references below something lasting to bind to when langs has no French table.
    static const Table empty;
    const auto french_it = langs.constFind(QStringLiteral("fr"));
    const Table &french = french_it == langs.constEnd() ? empty : *french_it;
    const auto table = langs.constFind(code);
    const Table &t = table == langs.constEnd() ? french : *table;

    if (auto it = t.constFind(key); it != t.constEnd())
        return *it;
    if (auto it = french.constFind(key); it != french.constEnd())
        return *it;
    return key;
}

QString tr_list(const QString &key, const QList<std::pair<QString, QString>> &values)
{
    QString text = lookup(LANGS(), current_lang(), key);
    // Only saves a scan: with no values, substitute would return the text unchanged.
    if (values.isEmpty())
        return text;
    return substitute(text, values);
}

QString tr(const QString &key, Named values)
{
    QList<std::pair<QString, QString>> list;
    list.reserve(int(values.size()));
    for (const auto &v : values)
        list.append({v.first, v.second.text});
    return tr_list(key, list);
}

}  // namespace i18n
