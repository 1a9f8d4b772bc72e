// A tournament followed live: games appended to the PGN while the window
// follows it are ranked again with the bundled ordo, and each new ranking
// shows its moves since the one before.
#include "app/pgn_follower.h"
#include "results/elided_label.h"
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <utility>

namespace {

const QString kOrdo = QStringLiteral(QUORVEL_BUILT_ORDO);
constexpr int kPoll = 20;
constexpr int kQuiet = 150;

QByteArray game(const char *white, const char *black, const char *result)
{
    return QByteArray("[Event \"Live\"]\n[White \"") + white + "\"]\n[Black \"" + black + "\"]\n[Result \"" + result
        + "\"]\n\n1. d4 Nf6 2. c4 e6 {+0.21/14 0.8s} " + result + "\n\n";
}

QByteArray first_games()
{
    return game("Alpha", "Beta", "1-0") + game("Beta", "Gamma", "1/2-1/2") + game("Gamma", "Alpha", "1-0")
        + game("Beta", "Alpha", "1/2-1/2") + game("Alpha", "Gamma", "0-1") + game("Gamma", "Beta", "0-1");
}

void write(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(path);
    QVERIFY(f.open(mode));
    QCOMPARE(f.write(bytes), bytes.size());
}

void append(const QString &path, const QByteArray &bytes)
{
    write(path, bytes, QIODevice::Append);
}

struct Row {
    int rank = 0;
    QString elo;
    QString move;
    QString change;
};

// The table by engine name, as shown.
QHash<QString, Row> shown(const QTableWidget *table)
{
    QHash<QString, Row> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        Row row;
        row.rank = table->item(r, 0)->text().toInt();
        row.elo = table->item(r, 2)->text();
        if (table->columnCount() > 8) {
            row.move = table->item(r, 7)->text();
            row.change = table->item(r, 8)->text();
        }
        rows.insert(table->item(r, 1)->text(), row);
    }
    return rows;
}

// What the bundled ordo itself ranks the file as, with the window's options
// (white advantage on, no simulations): name to "rank elo".
QHash<QString, QString> ordo_ranking(const QString &pgn, const QString &folder)
{
    const QString out = folder + QStringLiteral("/check.txt");
    QFile::remove(out);
    QProcess p;
    p.start(kOrdo, {QStringLiteral("-W"), QStringLiteral("-p"), pgn, QStringLiteral("-o"), out});
    p.waitForFinished(60000);
    QFile f(out);
    QHash<QString, QString> ranking;
    if (!f.open(QIODevice::ReadOnly))
        return ranking;
    static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+(.+?)\\s+:\\s+(-?[\\d.]+)\\s"));
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            ranking.insert(m.captured(2), m.captured(1) + QLatin1Char(' ') + m.captured(3));
    }
    return ranking;
}

QHash<QString, QString> ranks_and_elos(const QHash<QString, Row> &rows)
{
    QHash<QString, QString> out;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        out.insert(it.key(), QString::number(it->rank) + QLatin1Char(' ') + it->elo);
    return out;
}

// The moves that `after` must show, worked out from the two tables.
void check_moves(const QHash<QString, Row> &before, const QHash<QString, Row> &after)
{
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QString &name = it.key();
        if (!before.contains(name)) {
            QCOMPARE(it->move, QStringLiteral("nouveau"));
            QCOMPARE(it->change, QStringLiteral("—"));
            continue;
        }
        const int climbed = before[name].rank - it->rank;
        const QString move = climbed > 0 ? QStringLiteral("▲ %1").arg(climbed)
            : climbed < 0                ? QStringLiteral("▼ %1").arg(-climbed)
                                         : QStringLiteral("=");
        QCOMPARE(it->move, move);
        const double gained = it->elo.toDouble() - before[name].elo.toDouble();
        const QString number = QString::number(std::abs(gained), 'f', 1);
        QCOMPARE(it->change, gained > 0.05 ? "+" + number : gained < -0.05 ? "-" + number : number);
    }
}

}  // namespace

class TestFollowLive : public QObject {
    Q_OBJECT

private slots:
    void follows_each_appended_game();
    void change_during_a_run_starts_one_more_after_it();
    void new_tournament_and_vanished_file();
    void turned_off_follows_nothing();
    void left_engines_and_newcomers_between_runs();
    void clearing_or_another_folder_starts_afresh();
    void other_calculator_is_given_the_complete_games_only();

private:
    // A window on a PGN of the first games, ranked once by the bundled ordo.
    void start(WindowFixture &f, const QTemporaryDir &dir, const QByteArray &games = first_games());
    QString pgn_;
};

void TestFollowLive::start(WindowFixture &f, const QTemporaryDir &dir, const QByteArray &games)
{
    RereRIR &w = f.w();
    pgn_ = dir.filePath(QStringLiteral("live.pgn"));
    write(pgn_, games);
    w._follower->set_timing(kPoll, kQuiet);
    w._fle.value(QStringLiteral("ordo"))->setText(kOrdo);
    w._fle.value(QStringLiteral("pgn"))->setText(pgn_);
    w._fle.value(QStringLiteral("out_txt"))->setText(dir.filePath(QStringLiteral("rating.txt")));
    w.btn_run->click();
    wait_idle(w);
    QVERIFY(w.table->rowCount() > 0);
    // The output's first ranking has nothing to compare with.
    QCOMPARE(w.table->columnCount(), 7);
}

void TestFollowLive::follows_each_appended_game()
{
    WindowFixture f;
    RereRIR &w = f.w();
    QTemporaryDir dir;
    start(f, dir);
    QCOMPARE(w.table->rowCount(), 3);
    const QString done3 = i18n::tr("status_done", {{"n", 3}});
    const QString done4 = i18n::tr("status_done", {{"n", 4}});
    QSignalSpy messages(w.status, &QStatusBar::messageChanged);

    w.chk_follow->setChecked(true);
    QCOMPARE(w.status->currentMessage(), QStringLiteral("Suivi du PGN : live.pgn"));

    // A newcomer's games, then each round as a tournament manager writes it.
    struct Round {
        QByteArray games;
        int engines;
    };
    const QList<Round> rounds{
        {game("Delta", "Alpha", "1-0") + game("Beta", "Delta", "1/2-1/2") + game("Delta", "Gamma", "0-1"), 4},
        {game("Alpha", "Delta", "1-0") + game("Gamma", "Beta", "1-0"), 4},
        {game("Beta", "Alpha", "1-0"), 4},
    };
    for (const Round &round : rounds) {
        const QHash<QString, Row> before = shown(w.table);
        const qsizetype runs = messages.count();
        append(pgn_, round.games);
        const QString done = round.engines == 3 ? done3 : done4;
        QTRY_VERIFY_WITH_TIMEOUT(messages.count() > runs && w.status->currentMessage() == done && w.btn_run->isEnabled(),
                                 20000);
        const QHash<QString, Row> after = shown(w.table);
        QCOMPARE(after.size(), round.engines);
        QCOMPARE(w.table->columnCount(), 9);
        QCOMPARE(ranks_and_elos(after), ordo_ranking(pgn_, dir.path()));
        check_moves(before, after);
        QVERIFY(f.dialogs->boxes.isEmpty());
    }
    QCOMPARE(w.table->horizontalHeaderItem(7)->text(), QStringLiteral("Δ rang"));
    QCOMPARE(w.table->horizontalHeaderItem(8)->text(), QStringLiteral("Δ Elo"));
    QVERIFY(w.lbl_count->toolTip() == w.lbl_count->text());  // nobody left

    // Half a game when the run starts: the ranking is the one without it.
    const QByteArray last = game("Gamma", "Delta", "1-0");
    const QHash<QString, Row> before_half = shown(w.table);
    qsizetype runs = messages.count();
    append(pgn_, last.left(last.indexOf("{")));
    QTRY_VERIFY_WITH_TIMEOUT(messages.count() > runs && w.status->currentMessage() == done4 && w.btn_run->isEnabled(),
                             20000);
    QCOMPARE(ranks_and_elos(shown(w.table)), ranks_and_elos(before_half));
    for (const Row &row : shown(w.table)) {
        QCOMPARE(row.move, QStringLiteral("="));
        QCOMPARE(row.change, QStringLiteral("0.0"));
    }
    // Its end written, it counts.
    runs = messages.count();
    append(pgn_, last.mid(last.indexOf("{")));
    QTRY_VERIFY_WITH_TIMEOUT(messages.count() > runs && w.status->currentMessage() == done4 && w.btn_run->isEnabled(),
                             20000);
    QVERIFY(ranks_and_elos(shown(w.table)) != ranks_and_elos(before_half));
    QCOMPARE(ranks_and_elos(shown(w.table)), ordo_ranking(pgn_, dir.path()));
    check_moves(before_half, shown(w.table));

    // Sorted by the move, highest first, the rows follow the climbs.
    w.table->sortItems(7, Qt::DescendingOrder);
    for (int r = 1; r < w.table->rowCount(); ++r)
        QVERIFY(w.table->item(r - 1, 7)->data(Qt::UserRole).toDouble() >= w.table->item(r, 7)->data(Qt::UserRole).toDouble());
}

void TestFollowLive::change_during_a_run_starts_one_more_after_it()
{
    WindowFixture f;
    RereRIR &w = f.w();
    QTemporaryDir dir;
    start(f, dir);
    w.chk_follow->setChecked(true);
    // The follower's own polls are put off: the test says when the files
    // have settled.
    w._follower->set_timing(1000000, kQuiet);
    QSignalSpy messages(w.status, &QStatusBar::messageChanged);

    w.btn_run->click();
    QVERIFY(w._run_active);
    const CalcWorker *first = w._worker;
    append(pgn_, game("Epsilon", "Alpha", "1-0") + game("Gamma", "Epsilon", "1/2-1/2"));
    emit w._follower->settled(false);
    emit w._follower->settled(false);
    // Never two runs at once: the change waits for the run's end.
    QCOMPARE(w._worker, first);
    QVERIFY(!w.btn_run->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(w._worker != first, 20000);
    wait_idle(w);
    QCOMPARE(w.table->rowCount(), 4);
    QCOMPARE(ranks_and_elos(shown(w.table)), ordo_ranking(pgn_, dir.path()));
    QVERIFY(shown(w.table).contains(QStringLiteral("Epsilon")));
    // The run asked for and the one more after it; two changes during a run
    // make one run.
    int done = 0;
    for (const QList<QVariant> &m : std::as_const(messages)) {
        if (m.at(0).toString().startsWith(QStringLiteral("✅")))
            ++done;
    }
    QCOMPARE(done, 2);
    QVERIFY(!w._follow_again);
}

void TestFollowLive::new_tournament_and_vanished_file()
{
    WindowFixture f;
    RereRIR &w = f.w();
    QTemporaryDir dir;
    start(f, dir);
    w.chk_follow->setChecked(true);
    QSignalSpy messages(w.status, &QStatusBar::messageChanged);

    // A new tournament replaces the file: its ranking has no moves.
    const QString fresh = dir.filePath(QStringLiteral("fresh.pgn"));
    write(fresh, game("Kappa", "Lambda", "1-0") + game("Lambda", "Kappa", "1/2-1/2") + game("Kappa", "Mu", "0-1")
                     + game("Mu", "Lambda", "1/2-1/2"));
    QVERIFY(QFile::remove(pgn_));
    QVERIFY(QFile::rename(fresh, pgn_));
    QTRY_VERIFY_WITH_TIMEOUT(shown(w.table).contains(QStringLiteral("Kappa")) && w.btn_run->isEnabled(), 20000);
    QCOMPARE(w.table->columnCount(), 7);
    QCOMPARE(ranks_and_elos(shown(w.table)), ordo_ranking(pgn_, dir.path()));
    // Its next game shows moves against its own first ranking.
    append(pgn_, game("Lambda", "Mu", "1-0"));
    QTRY_VERIFY_WITH_TIMEOUT(w.table->columnCount() == 9 && w.btn_run->isEnabled(), 20000);
    QVERIFY(!w.lbl_count->toolTip().contains(QStringLiteral("Alpha")));

    // Gone: following stops and says so; the ranking stays.
    const int rows = w.table->rowCount();
    QVERIFY(QFile::remove(pgn_));
    QTRY_VERIFY_WITH_TIMEOUT(!w.chk_follow->isChecked(), 5000);
    QCOMPARE(w.status->currentMessage(), QStringLiteral("Suivi arrêté : live.pgn a disparu"));
    QVERIFY(!w._follower->active());
    QCOMPARE(w.table->rowCount(), rows);
    QVERIFY(f.dialogs->boxes.isEmpty());
}

void TestFollowLive::turned_off_follows_nothing()
{
    WindowFixture f;
    RereRIR &w = f.w();
    QTemporaryDir dir;
    start(f, dir);
    w.chk_follow->setChecked(true);
    QVERIFY(w._follower->active());
    w.chk_follow->setChecked(false);
    QVERIFY(!w._follower->active());
    QSignalSpy messages(w.status, &QStatusBar::messageChanged);
    append(pgn_, game("Delta", "Alpha", "1-0") + game("Alpha", "Delta", "0-1"));
    QVERIFY(!messages.wait(kQuiet * 4));
    QCOMPARE(w.table->rowCount(), 3);

    // On again, in English: the box's words follow the language, and what
    // was appended before counts as what the file held.
    w._set_lang(QStringLiteral("en"));
    QCOMPARE(w.chk_follow->text(), QStringLiteral("Follow the PGN"));
    w.chk_follow->setChecked(true);
    QCOMPARE(w.status->currentMessage(), QStringLiteral("Following the PGN: live.pgn"));
    QVERIFY(!messages.wait(kQuiet * 4));
    QCOMPARE(w.table->rowCount(), 3);
}

void TestFollowLive::left_engines_and_newcomers_between_runs()
{
    WindowFixture f;
    RereRIR &w = f.w();
    QTemporaryDir dir;
    start(f, dir);
    // The same output ranks another set of games: Gamma is gone, Delta new.
    write(pgn_, game("Alpha", "Beta", "1-0") + game("Beta", "Delta", "1/2-1/2") + game("Delta", "Alpha", "1-0")
                    + game("Beta", "Alpha", "1/2-1/2") + game("Alpha", "Delta", "0-1") + game("Delta", "Beta", "0-1"));
    w.btn_run->click();
    wait_idle(w);
    QCOMPARE(w.table->columnCount(), 9);
    const QHash<QString, Row> rows = shown(w.table);
    QCOMPARE(rows.value(QStringLiteral("Delta")).move, QStringLiteral("nouveau"));
    QVERIFY(!rows.contains(QStringLiteral("Gamma")));
    QVERIFY(w.lbl_count->toolTip().endsWith(QStringLiteral("Sortis du classement depuis le précédent : Gamma")));
    QVERIFY(w.lbl_count->toolTip().startsWith(w.lbl_count->text()));

    // In German the newcomer's word, the headers and the note follow.
    w._set_lang(QStringLiteral("de"));
    QCOMPARE(shown(w.table).value(QStringLiteral("Delta")).move, QStringLiteral("neu"));
    QCOMPARE(w.table->horizontalHeaderItem(7)->text(), QStringLiteral("Δ Rang"));
    QVERIFY(w.lbl_count->toolTip().endsWith(QStringLiteral("Seit der vorigen aus der Rangliste ausgeschieden: Gamma")));
    w._set_lang(QStringLiteral("fr"));

    // Saved results keep the ranking's seven columns.
    const QString saved = dir.filePath(QStringLiteral("saved.csv"));
    f.dialogs->file_answers << saved;
    w._btn_save_res->click();
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.readLine();
    QVERIFY(!header.contains("Δ"));
    QCOMPARE(header.count(','), 6);

    // The data CSV carries each engine's moves, none for the newcomer.
    const QString data = dir.filePath(QStringLiteral("saved.data.csv"));
    f.dialogs->file_answers << data;
    w._btn_save_res->click();
    QFile data_file(data);
    QVERIFY(data_file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(data_file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.value(0).endsWith(QStringLiteral(",rank_change,elo_change")));
    QCOMPARE(lines.size(), rows.size() + 1);
    for (const QString &line : lines.mid(1)) {
        const QStringList cells = line.split(QLatin1Char(','));  // these names hold no comma
        QCOMPARE(cells.size(), 13);
        const Row row = rows.value(cells[1]);
        if (row.move == QStringLiteral("nouveau")) {
            QCOMPARE(cells[11], QString());
            QCOMPARE(cells[12], QString());
            continue;
        }
        const int climbed = row.move == QStringLiteral("=") ? 0
            : row.move.startsWith(QStringLiteral("▲"))      ? row.move.mid(2).toInt()
                                                            : -row.move.mid(2).toInt();
        QCOMPARE(cells[11].toInt(), climbed);
        QVERIFY2(std::abs(cells[12].toDouble() - row.change.toDouble()) < 0.051, qPrintable(line));
    }

    // The next run of the same games: every engine stays where it was.
    w.btn_run->click();
    wait_idle(w);
    for (const Row &row : shown(w.table))
        QCOMPARE(row.move, QStringLiteral("="));
    QCOMPARE(w.lbl_count->toolTip(), w.lbl_count->text());
}

void TestFollowLive::clearing_or_another_folder_starts_afresh()
{
    WindowFixture f;
    RereRIR &w = f.w();
    QTemporaryDir dir;
    start(f, dir);
    w.btn_clr->click();
    QCOMPARE(w.table->columnCount(), 7);
    w.btn_run->click();
    wait_idle(w);
    QCOMPARE(w.table->columnCount(), 7);  // nothing to compare with after clearing

    // A restarted window still knows the output's last ranking.
    f.window.reset();
    f.make();
    RereRIR &v = f.w();
    v._fle.value(QStringLiteral("ordo"))->setText(kOrdo);
    v._fle.value(QStringLiteral("pgn"))->setText(pgn_);
    v._fle.value(QStringLiteral("out_txt"))->setText(dir.filePath(QStringLiteral("rating.txt")));
    v.btn_run->click();
    wait_idle(v);
    QCOMPARE(v.table->columnCount(), 9);

    // A PGN of another folder, the output staying where it is: afresh.
    QTemporaryDir other;
    const QString moved = other.filePath(QStringLiteral("live.pgn"));
    QVERIFY(QFile::copy(pgn_, moved));
    QLineEdit *out = v._fle.value(QStringLiteral("out_txt"));
    v._hand_set_paths.insert(QStringLiteral("out_txt"));
    v._fle.value(QStringLiteral("pgn"))->setText(moved);
    QCOMPARE(out->text(), dir.filePath(QStringLiteral("rating.txt")));
    v.btn_run->click();
    wait_idle(v);
    QCOMPARE(v.table->columnCount(), 7);
}

// A calculator that is not a bundled one, here a script that keeps the PGN
// it is given and then runs the bundled ordo: following, it is given a copy
// of the complete games, removed after the run; run by hand, the PGN itself.
void TestFollowLive::other_calculator_is_given_the_complete_games_only()
{
    QTemporaryDir programs;
    const QString kept = programs.filePath(QStringLiteral("given.pgn"));
    const QString script = programs.filePath(QStringLiteral("ordo-other"));
    write(script, QStringLiteral("#!/bin/sh\nprev=\nfor a in \"$@\"; do\n"
                                 "  if [ \"$prev\" = -p ]; then cp \"$a\" '%1'; printf %s \"$a\" > '%1.path'; fi\n"
                                 "  prev=$a\ndone\nexec '%2' \"$@\"\n")
                      .arg(kept, kOrdo)
                      .toUtf8());
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    WindowFixture f;
    RereRIR &w = f.w();
    QTemporaryDir dir;
    start(f, dir);
    w._fle.value(QStringLiteral("ordo"))->setText(script);
    w._hand_set_paths.insert(QStringLiteral("ordo"));
    const QStringList files_before = QDir(dir.path()).entryList(QDir::Files);

    w.chk_follow->setChecked(true);
    const QByteArray complete = game("Delta", "Alpha", "1-0") + game("Beta", "Delta", "1/2-1/2");
    const QByteArray half = game("Delta", "Gamma", "1-0").left(70);
    const QByteArray whole_before = first_games();
    QSignalSpy messages(w.status, &QStatusBar::messageChanged);
    append(pgn_, complete + half);
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(kept + ".path") && w.btn_run->isEnabled() && w.table->rowCount() == 4,
                              qPrintable(w.status->currentMessage() + QLatin1Char('\n') + w.console->toPlainText()),
                              20000);
    QFile given(kept);
    QVERIFY(given.open(QIODevice::ReadOnly));
    QCOMPARE(given.readAll().trimmed(), (whole_before + complete).trimmed());
    const auto given_path = [&kept] {
        QFile file(kept + ".path");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QVERIFY(given_path().contains(QStringLiteral("_live_tmp_")));
    // The copy is gone; nothing else was left beside the output.
    QStringList files_after = QDir(dir.path()).entryList(QDir::Files);
    files_after.removeAll(QStringLiteral("rating.csv"));
    QStringList expected = files_before;
    expected.removeAll(QStringLiteral("rating.csv"));
    QCOMPARE(files_after, expected);

    // Run by hand, the calculator reads the PGN itself.
    w.chk_follow->setChecked(false);
    QFile::remove(kept + ".path");
    w.btn_run->click();
    wait_idle(w);
    QCOMPARE(given_path(), pgn_);
}

QTEST_MAIN(TestFollowLive)
#include "test_follow_live.moc"
