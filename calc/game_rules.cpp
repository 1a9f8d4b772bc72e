/*
 * Applies alias and name rules to games and builds the text files that go with them.
 * write_kept_games() turns both names into main names before keeps_game() compares them with the
 * rules, so the rules' list must hold main names too. What it writes comes from result counts per
 * pair, not from the original game texts.
 */
#include "calc/game_rules.h"

#include "anchors/pgn_engines.h"

#include "text/csv_fields.h"
#include "text/scan.h"
#include "text/text_file.h"
#include "tournament/game_reader.h"

#include <QFileDevice>

AliasMap read_aliases(const QString &text)
{
    AliasMap aliases;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const QStringView line = text::take_line(rest);
        QStringList fields = text::csv_fields(line);
        for (QString &f : fields)
            f = trimmed_name(f).toString();
        // Empty fields go first, so a line with a blank first field takes the next name as its
        // main name.
        fields.removeAll(QString());
        if (fields.size() < 2)
            continue;
        for (qsizetype i = 1; i < fields.size(); ++i) {
            // A name repeating its own main name is skipped, so it cannot by itself make
            // rewrites_games() true.
            if (fields.at(i) != fields.first() && !aliases.contains(fields.at(i)))
                aliases.insert(fields.at(i), fields.first());
        }
    }
    return aliases;
}

QString main_name(const AliasMap &aliases, const QString &name)
{
    return aliases.value(name, name);
}

namespace {

QString quoted(const QString &name)
{
    QString inner = name;
    // A quote inside a name is doubled, as CSV wants: a"b becomes "a""b".
    inner.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

}  // namespace

QString with_alias(const QString &text, const QString &main, const QString &alias)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // The CR is set aside so that the alias lands before it: A,B with CR LF becomes A,B,"C"
        // with CR LF.
        const bool cr = line.endsWith(QLatin1Char('\r'));
        const QString body = cr ? line.chopped(1) : line;
        const QStringList fields = text::csv_fields(body);
        if (fields.isEmpty() || trimmed_name(fields.first()) != main)
            continue;
        line = body + QLatin1Char(',') + quoted(alias) + (cr ? QStringLiteral("\r") : QString());
        return lines.join(QLatin1Char('\n'));
    }
    QString result = text;
    // Ends an unfinished last line first, or the new entry would run on from it.
    if (!result.isEmpty() && !result.endsWith(QLatin1Char('\n')))
        result += QLatin1Char('\n');
    return result + quoted(main) + QLatin1Char(',') + quoted(alias) + QLatin1Char('\n');
}

bool keeps_game(const GameRules &rules, const QString &white, const QString &black)
{
    const bool w = rules.names.contains(white);
    const bool b = rules.names.contains(black);
    // With only A listed, A against B is dropped either way: leaving out needs one listed name,
    // keeping only needs both. An empty list keeps every game, or none when only_names is set.
    return rules.only_names ? (w && b) : (!w && !b);
}

bool write_kept_games(const QStringList &pgns, const GameRules &rules, QFileDevice &out, QString *error,
                      const std::atomic<bool> *stop)
{
    static const char *const RESULTS[] = {"1-0", "1/2-1/2", "0-1"};
    for (const QString &pgn : pgns) {
        const GameRead read = read_games(pgn, {}, stop);
        if (!read.ok) {
            // An empty reason is how the caller tells a stop from a failure.
            if (error)
                *error = read.cancelled ? QString() : pgn + QStringLiteral(": ") + read.error;
            return false;
        }
        const std::vector<std::string> &names = read.table.names();
        QByteArray block;
        for (const ratingcore::PairResults &pair : read.table.pairs()) {
            const QString white = main_name(rules.aliases, QString::fromStdString(names.at(std::size_t(pair.white))));
            const QString black = main_name(rules.aliases, QString::fromStdString(names.at(std::size_t(pair.black))));
            // An engine and its alias met: no game for a rating of one engine.
            if (white == black || !keeps_game(rules, white, black))
                continue;
            const QByteArray tags = "[White \"" + white.toUtf8() + "\"]\n[Black \"" + black.toUtf8() + "\"]\n";
            // Same order as RESULTS, since r indexes both. With 2 white wins and 1 draw, the pair
            // gives two 1-0 games, then one 1/2-1/2.
            const std::uint64_t counts[] = {pair.white_wins, pair.draws, pair.black_wins};
            for (int r = 0; r < 3; ++r) {
                const QByteArray game = tags + "[Result \"" + RESULTS[r] + "\"]\n\n" + RESULTS[r] + "\n\n";
                for (std::uint64_t n = 0; n < counts[r]; ++n) {
                    block += game;
                    // Writing out at 1 MiB keeps memory bounded however many games there are.
                    // After a later failure the blocks already written stay in `out`.
                    if (block.size() >= (1 << 20)) {
                        if (!write_all(out, block)) {
                            if (error)
                                *error = out.errorString();
                            return false;
                        }
                        block.clear();
                    }
                }
            }
        }
        // Writes the rest of this PGN's games, as the next one starts with a new block.
        if (!write_all(out, block)) {
            if (error)
                *error = out.errorString();
            return false;
        }
    }
    return true;
}

// The last path gets its LF too; an empty list gives an empty text.
QByteArray pgn_list_text(const QStringList &pgns)
{
    QByteArray text;
    for (const QString &p : pgns)
        text += p.toUtf8() + '\n';
    return text;
}

QByteArray engine_names_text(const QStringList &names)
{
    QByteArray text;
    for (const QString &n : names)
        text += '"' + n.toUtf8() + "\"\n";
    return text;
}
