// Several PGN files, an aliases file, engines left out or kept alone and a
// minimum of games, through the window: what the row shows and remembers,
// what Ordo's command line and BayesElo's script get, and the ranking.
#include "support/files.h"
#include "support/standin_control.h"
#include "support/window_fixture.h"

#include "calc/bayeselo_command.h"
#include "calc/game_rules.h"
#include "results/rating_list.h"
#include "anchors/anchor_row.h"
#include "tournament/cross_table.h"
#include "tournament/tournament_hub.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

// The tournament in two files, with the synonyms file, copied to `dir`.
struct TwoFiles {
    // The first three name files that two_files() copies in; out is only a path, and nothing
    // exists there until a run writes it.
    QString part1, part2, synonyms, out;
};

// Gives each test its own copies, so a test can delete or add files without touching the fixtures.
// The paths lie inside dir, so dir must outlive every use of them.
TwoFiles two_files(const QTemporaryDir &dir)
{
    TwoFiles t;
    t.part1 = dir.filePath(QStringLiteral("league-part1.pgn"));
    t.part2 = dir.filePath(QStringLiteral("league-part2.pgn"));
    t.synonyms = dir.filePath(QStringLiteral("synonyms.csv"));
    // The window derives this same path by itself from the first PGN's folder, which
    // several_files_show_as_one_row() checks; other tests compare against it.
    t.out = dir.filePath(QStringLiteral("rating.txt"));
    QFile::copy(fixture_path("ordo-lists/league-part1.pgn"), t.part1);
    QFile::copy(fixture_path("ordo-lists/league-part2.pgn"), t.part2);
    QFile::copy(fixture_path("ordo-lists/synonyms.csv"), t.synonyms);
    return t;
}

// Names sit in column 1. They are sorted so that a check does not depend on the ranking order.
QStringList shown_names(const QTableWidget *table)
{
    QStringList names;
    for (int r = 0; r < table->rowCount(); ++r)
        names << table->item(r, 1)->text();
    names.sort();
    return names;
}

// Name, Elo and games of each row, sorted by name.
QStringList shown_rows(const QTableWidget *table)
{
    // A row becomes one string, "name|elo|games", from columns 1, 2 and 5, so two whole rankings
    // can be compared with a single QCOMPARE that prints the first row that differs.
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 1)->text() + QLatin1Char('|') + table->item(r, 2)->text() + QLatin1Char('|')
                + table->item(r, 5)->text();
    // With the rows in name order, two lists are equal when they hold the same engines with the
    // same figures, whatever order the table shows them in.
    rows.sort();
    return rows;
}

// Takes its list by value, so the caller's list keeps its order and a temporary such as before +
// QStringList{...} can be passed directly.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// What the folder lists, sorted.
QStringList folder_list(const QString &folder)
{
    // Hidden entries and folders are listed too, so a temporary file left behind shows up even if
    // its name starts with a dot.
    return sorted(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden));
}

QStringList lines_of(const QString &path)
{
    return QString::fromUtf8(read_bytes(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

class TestPgnFiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { clear_standin_control(); }

    void several_files_show_as_one_row()
    {
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        choose_pgns(fx, {t.part1, t.part2});
        QLineEdit *field = w._fle.value("pgn");
        // With several files the field shows a summary and not a path, so the paths themselves
        // have to be read through _pgn_paths().
        QCOMPARE(field->text(), QStringLiteral("2 fichiers : league-part1.pgn, league-part2.pgn"));
        // Typing into the summary would make text that is neither a path nor a list, so the field
        // is locked while it stands for several files.
        QVERIFY(field->isReadOnly());
        // The full paths, one a line, stay visible in the tooltip because the summary shows file
        // names only.
        QCOMPARE(field->toolTip(), t.part1 + QLatin1Char('\n') + t.part2);
        QCOMPARE(w._pgn_paths(), (QStringList{t.part1, t.part2}));
        // The output follows the first file's folder; the engines are both files'.
        QCOMPARE(w._path_text("out_txt"), t.out);
        // Eight engines play the league, and one of them is spelled in two ways, "Minic 3.18" and
        // "Minic_3.18"; without aliases they count as two, hence nine.
        QCOMPARE(w._engines.size(), 9);
        QVERIFY(w._engines.contains(QStringLiteral("Minic_3.18")));
        QVERIFY(w._engines.contains(QStringLiteral("Minic 3.18")));

        // A path set in its place is one file again, and typed as before.
        field->setText(t.part2);
        // Setting the text must drop the stored list as well as unlock the field; otherwise
        // _pgn_paths() would still give the two files.
        QVERIFY(!field->isReadOnly());
        QCOMPARE(w._pgn_paths(), QStringList{t.part2});
        QVERIFY(!w._engines.isEmpty());
        // One file chosen is one path, as ever.
        choose_pgns(fx, {t.part1});
        QCOMPARE(field->text(), t.part1);
        QCOMPARE(w._pgn_paths(), QStringList{t.part1});
    }

    void aliases_give_main_names_in_the_engine_list()
    {
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The file dialog takes its answer from this queue, so the path is put there before the
        // button is clicked.
        fx.dialogs->file_answers << t.synonyms;
        w._btn_aliases->click();
        QCOMPARE(w._aliases_field->text(), t.synonyms);
        // The aliases file is already set when the PGNs are chosen, so the engine list must come
        // out merged at the first reading: the two Minic spellings become one and nine names
        // become eight.
        choose_pgns(fx, {t.part1, t.part2});
        QCOMPARE(w._engines.size(), 8);
        QVERIFY(!w._engines.contains(QStringLiteral("Minic_3.18")));
        QVERIFY(w._engines.contains(QStringLiteral("Minic 3.18")));
        // findText() gives -1 for a text that is not in the combo, so the alias must be missing
        // from the anchor choices too.
        QCOMPARE(w._bayes_anchor_combo->findText(QStringLiteral("Minic_3.18")), -1);
    }

    void a_folder_gives_its_pgn_files()
    {
        QTemporaryDir dir;
        // The files are created out of alphabetical order, so the sorted result checked below does
        // not just repeat this order. notes.txt holds the same game as the others, so only its
        // extension can keep it out.
        for (const char *name : {"c.pgn", "a.pgn", "b.pgn", "notes.txt"})
            QVERIFY(write_bytes(dir.filePath(QLatin1String(name)), "[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1-0\n"));
        QTemporaryDir empty;
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The empty folder comes first, while no PGN is set: the refusal must show one box and
        // leave the field empty.
        fx.dialogs->file_answers << empty.path();
        w._btn_pgn_folder->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Aucun fichier PGN"));
        QCOMPARE(fx.dialogs->boxes.at(0).text,
                 QStringLiteral("Ce dossier ne contient aucun fichier .pgn :\n") + empty.path());
        QVERIFY(w._path_text("pgn").isEmpty());

        fx.dialogs->file_answers << dir.path();
        w._btn_pgn_folder->click();
        QCOMPARE(fx.dialogs->file_asks.last().kind, QStringLiteral("folder"));
        // From three files on, the summary names the first two and ends with an ellipsis; with
        // exactly two it names both and has none.
        QCOMPARE(w._fle.value("pgn")->text(), QStringLiteral("3 fichiers : a.pgn, b.pgn, …"));
        const QString d = dir.path() + QLatin1Char('/');
        QCOMPARE(w._pgn_paths(), (QStringList{d + "a.pgn", d + "b.pgn", d + "c.pgn"}));
        // All three files hold the same game between A and B, so each name must appear once and
        // not three times.
        QCOMPARE(w._engines, (QStringList{"A", "B"}));

        // The list is edited a path a line; one line left is one path again.
        fx.dialogs->lines_answers << QStringList{d + "c.pgn", d + "a.pgn"};
        // The dialog must be offered the current paths in their order, and its answer is kept in
        // the order given: c.pgn stays before a.pgn and is not sorted again.
        w._btn_pgn_edit->click();
        QCOMPARE(fx.dialogs->lines_asked.last(), (QStringList{d + "a.pgn", d + "b.pgn", d + "c.pgn"}));
        QCOMPARE(w._pgn_paths(), (QStringList{d + "c.pgn", d + "a.pgn"}));
        QCOMPARE(w._fle.value("pgn")->text(), QStringLiteral("2 fichiers : c.pgn, a.pgn"));
        // An answer of std::nullopt stands for a cancelled dialog, which is not the same as an
        // empty list: the two paths must survive it.
        fx.dialogs->lines_answers << std::nullopt;  // cancelled: nothing changes
        w._btn_pgn_edit->click();
        QCOMPARE(w._pgn_paths(), (QStringList{d + "c.pgn", d + "a.pgn"}));
        fx.dialogs->lines_answers << QStringList{d + "b.pgn"};
        w._btn_pgn_edit->click();
        // When the edit leaves a single path the field goes back to the full path and can be typed
        // in again, just as when one file is chosen.
        QCOMPARE(w._fle.value("pgn")->text(), d + "b.pgn");
        QVERIFY(!w._fle.value("pgn")->isReadOnly());
    }

    void the_summary_follows_the_language()
    {
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        choose_pgns(fx, {t.part1, t.part2});
        // The summary has to be written again in the new language, while the paths must stay as
        // they were because they are not read back from that text.
        w._set_lang(QStringLiteral("en"));
        QCOMPARE(w._fle.value("pgn")->text(), QStringLiteral("2 files: league-part1.pgn, league-part2.pgn"));
        QCOMPARE(w._pgn_paths(), (QStringList{t.part1, t.part2}));
        QCOMPARE(w._lbl_aliases->text(), QStringLiteral("Aliases :"));
        QCOMPARE(w._spin_min_games->accessibleName(), QStringLiteral("Min. games :"));
    }

    void settings_remember_the_games_options()
    {
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        {
            RereRIR &w = fx.w();
            w._aliases_field->setText(t.synonyms);
            choose_pgns(fx, {t.part1, t.part2});
            w._spin_min_games->setValue(20);
            // The second member of EnginePick tells how the names are used: true keeps only these
            // engines, false leaves them out.
            fx.dialogs->pick_answers << Dialogs::EnginePick{{"Minic 3.18", "Nemorino 6.11"}, true};
            w._btn_pick_engines->click();
            // The dialog is offered the engine list as the window holds it, with the aliases
            // already applied, so a picked name is a main name.
            QCOMPARE(fx.dialogs->pick_offered, w._engines);
            // The window is closed before fx.make() builds the next one, which must come up with
            // the same options. The braces end this w here, so the checks below can only read the
            // new window.
            w.close();
        }
        RereRIR &w = fx.make();
        QCOMPARE(w._pgn_paths(), (QStringList{t.part1, t.part2}));
        QCOMPARE(w._fle.value("pgn")->text(), QStringLiteral("2 fichiers : league-part1.pgn, league-part2.pgn"));
        QCOMPARE(w._aliases_field->text(), t.synonyms);
        QCOMPARE(w._spin_min_games->value(), 20);
        QCOMPARE(w._picked_engines, (QStringList{"Minic 3.18", "Nemorino 6.11"}));
        QVERIFY(w._only_picked);
        QCOMPARE(w._btn_pick_engines->toolTip(), QStringLiteral("Seulement : Minic 3.18, Nemorino 6.11"));
        // Eight and not nine: the restored aliases file is applied to the restored PGNs without
        // any click.
        QCOMPARE(w._engines.size(), 8);
        // A single PGN saved afterwards leaves no list behind.
        w._fle.value("pgn")->setText(t.part1);
        w.close();
        RereRIR &again = fx.make();
        QCOMPARE(again._pgn_paths(), QStringList{t.part1});
    }

    // Qt Test runs this first, then runs the test of the same name once for each row. The two rows
    // differ only in whether the picked engine is left out or kept alone.
    void ordo_gets_the_list_aliases_names_and_minimum_data()
    {
        QTest::addColumn<bool>("only");
        QTest::newRow("left out (-x)") << false;
        QTest::newRow("only these (-i)") << true;
    }
    // Checks the whole command line of a run with every games option set, and the contents of the
    // files it names.
    void ordo_gets_the_list_aliases_names_and_minimum()
    {
        QFETCH(bool, only);
        // The recordings go to a folder of their own, so that they do not show up when the
        // contents of dir are compared before and after the run.
        QTemporaryDir dir, rec;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._aliases_field->setText(t.synonyms);
        set_up_run(fx, QStringLiteral("ordo"), standin("fake_ordo"), {t.part1, t.part2});
        w._spin_min_games->setValue(20);
        fx.dialogs->pick_answers << Dialogs::EnginePick{{"Nemorino 6.11"}, only};
        w._btn_pick_engines->click();
        const QStringList before = folder_list(dir.path());
        const QString args = rec.filePath(QStringLiteral("args"));
        set_standin_control(rec, {QStringLiteral("record_args ") + args,
                                  QStringLiteral("record_option -P ") + rec.filePath(QStringLiteral("list")),
                                  QStringLiteral("record_option -Y ") + rec.filePath(QStringLiteral("aliases")),
                                  QStringLiteral("record_option ") + (only ? "-i " : "-x ")
                                      + rec.filePath(QStringLiteral("names")),
                                  QStringLiteral("builtin_output")});
        w.btn_run->click();
        // The click only starts the run; the recordings, the table and the folder can be read once
        // the window is idle again.
        wait_idle(w);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        const QStringList cmd = lines_of(args);
        // The program and -W make 2 lines, and the six options -P, -Y, -x or -i, -t, -o and -c
        // come with one value each, which makes 2 + 12 = 14.
        QCOMPARE(cmd.size(), 14);
        QCOMPARE(cmd.at(1), QStringLiteral("-W"));
        QCOMPARE(cmd.at(2), QStringLiteral("-P"));
        // Only the start of the name is checked. It shows that the list is written beside the
        // output and named after it, "rating" coming from rating.txt.
        QVERIFY2(cmd.at(3).startsWith(dir.filePath(QStringLiteral("rating_pgn_list_tmp_"))), qPrintable(cmd.at(3)));
        QCOMPARE(cmd.mid(4, 2), (QStringList{"-Y", t.synonyms}));
        QCOMPARE(cmd.at(6), only ? QStringLiteral("-i") : QStringLiteral("-x"));
        QVERIFY(cmd.at(7).startsWith(dir.filePath(QStringLiteral("rating_engines_tmp_"))));
        QCOMPARE(cmd.mid(8), (QStringList{"-t", "20", "-o", t.out, "-c", dir.filePath("rating.csv")}));
        // The file given to -P holds one path a line, in the order in which the files were chosen.
        QCOMPARE(lines_of(rec.filePath(QStringLiteral("list"))), (QStringList{t.part1, t.part2}));
        QCOMPARE(read_bytes(rec.filePath(QStringLiteral("aliases"))), read_bytes(t.synonyms));
        // The names file has one engine a line, in double quotes.
        QCOMPARE(read_bytes(rec.filePath(QStringLiteral("names"))), QByteArray("\"Nemorino 6.11\"\n"));
        // The temporary files are gone; the run wrote its list and CSV only.
        QCOMPARE(folder_list(dir.path()), sorted(before + QStringList{"rating.txt"}));
        QVERIFY(w.table->rowCount() > 0);
    }

    // With one file and no option set, -p with the path itself takes the place of -P with a list,
    // and no temporary file is named.
    void one_pgn_and_nothing_else_gives_the_command_of_old()
    {
        QTemporaryDir dir, rec;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        set_up_run(fx, QStringLiteral("ordo"), standin("fake_ordo"), {t.part1});
        const QString args = rec.filePath(QStringLiteral("args"));
        set_standin_control(rec, {QStringLiteral("record_args ") + args, QStringLiteral("builtin_output")});
        w.btn_run->click();
        wait_idle(w);
        // The whole list is compared, so an option added by mistake, such as -t with a minimum of
        // 0, makes this fail.
        QCOMPARE(lines_of(args), (QStringList{standin("fake_ordo"), "-W", "-p", t.part1, "-o", t.out, "-c",
                                              dir.filePath("rating.csv")}));
    }

    void copied_ordo_command_writes_the_list()
    {
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // Nothing is run here, so the path of the program is just text to be found again in the
        // copied command.
        set_up_run(fx, QStringLiteral("ordo"), QStringLiteral("/opt/ordo"), {t.part1, t.part2});
        w._spin_min_games->setValue(5);
        w._copy_cmd();
        // The copied command uses a fixed name for its list, which lets the test compare the full
        // text; the file of a real run has more after "rating_pgn_list_tmp_".
        const QString list = dir.filePath(QStringLiteral("rating_pgn_list_tmp.txt"));
        // The text is three shell lines: printf writes the paths one a line to the list, ordo
        // reads it with -P, and rm removes it. The run itself therefore needs no file from the
        // window.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("printf '%s\\n' ") + t.part1 + QLatin1Char(' ') + t.part2 + QStringLiteral(" > ")
                     + list + QStringLiteral("\n/opt/ordo -W -P ") + list + QStringLiteral(" -t 5 -o ") + t.out
                     + QStringLiteral(" -c ") + dir.filePath("rating.csv") + QStringLiteral("\nrm -f -- ") + list);
    }

    void an_unreadable_aliases_file_stops_the_run()
    {
        QTemporaryDir dir, rec;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        set_up_run(fx, QStringLiteral("ordo"), standin("fake_ordo"), {t.part1, t.part2});
        // The field accepts a path that does not exist; the error is only expected when the run is
        // started.
        w._aliases_field->setText(dir.filePath(QStringLiteral("missing.csv")));
        const QString pidfile = rec.filePath(QStringLiteral("pid"));
        set_standin_control(rec, {QStringLiteral("pidfile ") + pidfile});
        const QStringList before = folder_list(dir.path());
        // There is no wait_idle() here: the refusal has to be complete when click() returns, with
        // the box recorded and the button usable.
        w.btn_run->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("critical"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Erreur fichier d'alias"));
        // The message opens with the path of the file and a colon, so the user can tell which file
        // failed.
        QVERIFY(fx.dialogs->boxes.at(0).text.startsWith(dir.filePath(QStringLiteral("missing.csv: "))));
        QVERIFY(w.btn_run->isEnabled());
        QVERIFY(!QFile::exists(pidfile));
        QCOMPARE(folder_list(dir.path()), before);
    }

    void a_missing_file_of_the_list_stops_the_run()
    {
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        set_up_run(fx, QStringLiteral("ordo"), standin("fake_ordo"), {t.part1, t.part2});
        // The file is removed after the list was set, so the list still names it and the check has
        // to be made again when the run starts.
        QVERIFY(QFile::remove(t.part2));
        w.btn_run->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        // The title is taken from the translation table, so this check holds in whichever language
        // the window speaks.
        QCOMPARE(fx.dialogs->boxes.at(0).title, i18n::tr("dlg_pgn_missing"));
        QVERIFY(w.btn_run->isEnabled());
    }

    // With no option that changes the games, each PGN reaches BayesElo as a file of its own,
    // through one readpgn line each.
    void bayeselo_reads_a_copy_of_each_file()
    {
        QTemporaryDir dir, rec;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        set_up_run(fx, QStringLiteral("bayeselo"), standin("fake_bayeselo"), {t.part1, t.part2});
        const QString script = rec.filePath(QStringLiteral("script"));
        const QString copy = rec.filePath(QStringLiteral("copy"));
        // copy_pgn saves what each readpgn names: the first file goes to the given path, the
        // second to the same path with ".2" added.
        set_standin_control(rec, {QStringLiteral("record_stdin ") + script, QStringLiteral("copy_pgn ") + copy});
        const QStringList before = folder_list(dir.path());
        w.btn_run->click();
        wait_idle(w);
        const QStringList lines = lines_of(script);
        // Stops the test here if the script is too short, since the lines are read by index just
        // below.
        QVERIFY(lines.size() > 3);
        // The script names the copy by a short relative name of plain characters, so the folder
        // and the name of the user's file never appear in it.
        QVERIFY(QRegularExpression(QStringLiteral("^readpgn be_tmp_[a-z0-9_]{8}\\.pgn$")).match(lines.at(0)).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^readpgn be_tmp_[a-z0-9_]{8}\\.pgn$")).match(lines.at(1)).hasMatch());
        // The two copies need different names, or the second file would take the place of the
        // first and its games would be read twice.
        QVERIFY(lines.at(0) != lines.at(1));
        QCOMPARE(lines.at(2), QStringLiteral("elo"));
        // Each copy holds its file's very bytes, in the order of the list.
        QCOMPARE(read_bytes(copy), read_bytes(t.part1));
        QCOMPARE(read_bytes(copy + QStringLiteral(".2")), read_bytes(t.part2));
        QCOMPARE(folder_list(dir.path()), sorted(before + QStringList{"rating.txt"}));
    }

    void bayeselo_gets_main_names_and_the_games_kept()
    {
        QTemporaryDir dir, rec;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._aliases_field->setText(t.synonyms);
        set_up_run(fx, QStringLiteral("bayeselo"), standin("fake_bayeselo"), {t.part1, t.part2});
        // The pick is made after the aliases and the PGNs are set; false means that Nemorino is
        // left out.
        fx.dialogs->pick_answers << Dialogs::EnginePick{{"Nemorino 6.11"}, false};
        w._btn_pick_engines->click();
        const QString script = rec.filePath(QStringLiteral("script"));
        const QString copy = rec.filePath(QStringLiteral("copy"));
        set_standin_control(rec, {QStringLiteral("record_stdin ") + script, QStringLiteral("copy_pgn ") + copy});
        const QStringList before = folder_list(dir.path());
        w.btn_run->click();
        wait_idle(w);
        const QStringList lines = lines_of(script);
        QVERIFY(lines.size() > 2);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("readpgn be_tmp_")));
        // BayesElo is given no option for aliases or left out engines, so the window applies both
        // itself and writes the remaining games of both files into one PGN. The script then has a
        // single readpgn before "elo".
        QCOMPARE(lines.at(1), QStringLiteral("elo"));  // one file: the games kept
        const QString games = QString::fromUtf8(read_bytes(copy));
        // The alias must be gone from the whole text, not only replaced in the list of engines.
        QVERIFY(!games.contains(QStringLiteral("Minic_3.18")));
        QVERIFY(!games.contains(QStringLiteral("Nemorino")));
        QVERIFY(games.contains(QStringLiteral("[White \"Minic 3.18\"]")));
        // Nemorino's 28 games of the 112 are left out.
        QCOMPARE(games.count(QStringLiteral("[Result ")), 84);
        QCOMPARE(folder_list(dir.path()), sorted(before + QStringList{"rating.txt"}));
    }

    // Done when: the two files with the synonyms file and a minimum of games
    // give the fixture's list in Ordo mode (its engines and games) and, with
    // the bundled bayeselo, the very list of the one-file tournament.
    void bundled_bayeselo_rates_two_files_as_one()
    {
#ifndef QUORVEL_BUILT_BAYESELO
        // The macro holds the path of the built program; a build without it reports the test as
        // skipped and not as passed.
        QSKIP("built without the bundled calculators");
#else
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        const QString league = dir.filePath(QStringLiteral("league.pgn"));
        QVERIFY(QFile::copy(fixture_path("league.pgn"), league));
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._rb_bayeselo->click();
        w._fle.value("bayeselo")->setText(QStringLiteral(QUORVEL_BUILT_BAYESELO));
        // First comes the reference: the whole league in one file, with no aliases and no minimum,
        // gives 8 rows.
        w._fle.value("pgn")->setText(league);
        w.btn_run->click();
        wait_idle(w);
        QCOMPARE(w.table->rowCount(), 8);
        const QStringList one_file = shown_rows(w.table);

        w._aliases_field->setText(t.synonyms);
        choose_pgns(fx, {t.part1, t.part2});
        // Once the two spellings are merged every engine has 28 games, so a minimum of 20 must
        // remove nobody and the list must equal the reference.
        w._spin_min_games->setValue(20);
        w.btn_run->click();
        wait_idle(w);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(shown_rows(w.table), one_file);

        // Without the synonyms the two spellings of Minic have 14 games each:
        // the minimum leaves them out of the list, the others keep their games.
        w._aliases_field->clear();
        // The two files and the minimum of 20 are still set, so the cleared aliases field is the
        // only change since the last run.
        w.btn_run->click();
        wait_idle(w);
        // Nine names, less the two Minic spellings with 14 games each, under the minimum of 20,
        // leave 7.
        QCOMPARE(w.table->rowCount(), 7);
        QVERIFY(!shown_names(w.table).contains(QStringLiteral("Minic 3.18")));
        QVERIFY(!shown_names(w.table).contains(QStringLiteral("Minic_3.18")));
        // The others still show 28 games, their games against Minic included: the minimum hides
        // rows from the list and takes no game away.
        for (int r = 0; r < w.table->rowCount(); ++r)
            QCOMPARE(w.table->item(r, 5)->text(), QStringLiteral("28"));
        // A minimum of 0 sets no limit, so both spellings come back and the list has 9 rows.
        w._spin_min_games->setValue(0);
        w.btn_run->click();
        wait_idle(w);
        QCOMPARE(w.table->rowCount(), 9);
#endif
    }

    // The two files through the window with the bundled ordo give real Ordo's
    // lists: with the synonyms, the one of the whole league; with a minimum
    // of 20 games, the list without the two spellings of Minic.
    void bundled_ordo_gives_ordos_lists_data()
    {
        // Two settings are crossed, synonyms on or off and a minimum of 0 or 20. The third column
        // names the list that the table must match.
        QTest::addColumn<bool>("synonyms");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QString>("expected");
        QTest::newRow("synonyms") << true << 0 << QStringLiteral("ordo-lists/ordo-two-files-synonyms.txt");
        // The same list is expected as with no minimum: with the spellings merged every engine has
        // 28 games, so 20 excludes nobody.
        QTest::newRow("synonyms, at least 20 games") << true << 20
                                                     << QStringLiteral("ordo-lists/ordo-two-files-synonyms.txt");
        QTest::newRow("two spellings") << false << 0 << QStringLiteral("ordo-lists/ordo-two-files.txt");
        // Without synonyms each Minic spelling has 14 games, under 20, so this row needs a list of
        // its own.
        QTest::newRow("at least 20 games") << false << 20
                                           << QStringLiteral("ordo-lists/ordo-two-files-threshold.txt");
    }

    void bundled_ordo_gives_ordos_lists()
    {
#ifndef QUORVEL_BUILT_ORDO
        QSKIP("built without the bundled calculators");
#else
        QFETCH(bool, synonyms);
        QFETCH(int, minimum);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The path of the bundled program comes from the build, so the test does not depend on an
        // ordo installed on the machine.
        w._fle.value("ordo")->setText(QStringLiteral(QUORVEL_BUILT_ORDO));
        w._fle.value("out_txt")->setText(t.out);
        w.chk_white->setChecked(true);
        if (synonyms)
            w._aliases_field->setText(t.synonyms);
        choose_pgns(fx, {t.part1, t.part2});
        w._spin_min_games->setValue(minimum);
        w.btn_run->click();
        wait_idle(w);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QStringList want;
        // The expected file is read with parse_rating_list() and written in the form of
        // shown_rows(), with Elo to one decimal, so both sides are plain strings such as
        // "name|12.3|28".
        for (const RatingEntry &e : parse_rating_list(QString::fromUtf8(read_bytes(fixture_path(expected.toUtf8())))))
            want << e.name + QLatin1Char('|') + QString::number(e.elo, 'f', 1) + QLatin1Char('|')
                    + QString::number(e.played);
        want.sort();
        // Without this check, an expected file that gave no entry would match an empty table and
        // the test would pass for nothing.
        QVERIFY(!want.isEmpty());
        QCOMPARE(shown_rows(w.table), want);
        // Nothing of the run's own is left beside the output.
        QCOMPARE(folder_list(dir.path()),
                 sorted({QStringLiteral("league-part1.pgn"), QStringLiteral("league-part2.pgn"),
                         QStringLiteral("synonyms.csv"), QStringLiteral("rating.txt"),
                         QStringLiteral("rating.csv")}));
#endif
    }

    // Follows the menu entry from the click on a row to the aliases file on disk, then adds a
    // second alias to the same engine.
    void same_engine_as_adds_an_alias()
    {
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The window is shown because the menu is opened further down at the position of a cell as
        // it is laid out on screen.
        w.show();
        choose_pgns(fx, {t.part1, t.part2});
        QVERIFY(w._engines.contains(QStringLiteral("Minic_3.18")));
        // Fills the table from a stored list without running any program; the list has a row for
        // each spelling of Minic.
        w._display(fixture_text(QStringLiteral("ordo-lists/ordo-two-files.txt")));
        int row = -1;
        // The row is looked up by name, so the test does not depend on the rank the engine has in
        // that list.
        for (int r = 0; r < w.table->rowCount(); ++r) {
            if (w.table->item(r, 1)->text() == QLatin1String("Minic_3.18"))
                row = r;
        }
        QVERIFY(row >= 0);
        const QString aliases = dir.filePath(QStringLiteral("aliases.csv"));
        // The click opens three dialogs in turn, so three answers are prepared: the menu entry,
        // the engine that this one is the same as, and the file to create.
        fx.dialogs->menu_choice = 2;
        fx.dialogs->item_answers << QStringLiteral("Minic 3.18");
        fx.dialogs->file_answers << aliases;
        w._table_context_menu(w.table->visualItemRect(w.table->item(row, 1)).center());
        // The engine that was clicked is not offered as its own main name.
        QVERIFY(!fx.dialogs->items_offered.contains(QStringLiteral("Minic_3.18")));
        QVERIFY(fx.dialogs->items_offered.contains(QStringLiteral("Minic 3.18")));
        // Asked where to create it: beside the first PGN.
        QCOMPARE(fx.dialogs->file_asks.last().kind, QStringLiteral("save"));
        // The save dialog already proposes the full path of aliases.csv in the folder of the first
        // PGN.
        QCOMPARE(fx.dialogs->file_asks.last().dir, aliases);
        // A line starts with the main name, which is the engine chosen in the dialog; the clicked
        // engine follows as its alias.
        QCOMPARE(read_bytes(aliases), QByteArray("\"Minic 3.18\",\"Minic_3.18\"\n"));
        QCOMPARE(w._aliases_field->text(), aliases);
        // The new aliases file is put to use at once: the engine list goes from 9 names to 8 with
        // no further click.
        QCOMPARE(w._engines.size(), 8);
        QVERIFY(!w._engines.contains(QStringLiteral("Minic_3.18")));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Alias ajouté : Minic_3.18 → Minic 3.18"));

        // A second one joins the same line, with no question where.
        fx.dialogs->item_answers << QStringLiteral("Minic 3.18");
        // The number of file dialogs is noted so that the next check can tell that no new one was
        // opened, since the aliases file is now set.
        const int asks = int(fx.dialogs->file_asks.size());
        // The slot is called directly because no row of the table has this name.
        w._same_engine_as(QStringLiteral("Minic-3.18"));
        QCOMPARE(fx.dialogs->file_asks.size(), asks);
        QCOMPARE(read_bytes(aliases), QByteArray("\"Minic 3.18\",\"Minic_3.18\",\"Minic-3.18\"\n"));
        // Cancelled: the file stays as it was.
        w._same_engine_as(QStringLiteral("Other"));
        QCOMPARE(read_bytes(aliases), QByteArray("\"Minic 3.18\",\"Minic_3.18\",\"Minic-3.18\"\n"));
    }

    // The tournament view reads every file, aliases under their main names.
    void the_cross_table_reads_every_file_data()
    {
        // The figures follow the aliases: "Minic 3.18" alone has 14 games, and 28 when the 14 of
        // the other spelling are added.
        QTest::addColumn<bool>("aliases");
        QTest::addColumn<int>("minic_games");
        QTest::newRow("two files") << false << 14;
        QTest::newRow("two files, synonyms") << true << 28;
    }
    void the_cross_table_reads_every_file()
    {
        QFETCH(bool, aliases);
        QFETCH(int, minic_games);
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        if (aliases)
            w._aliases_field->setText(t.synonyms);
        choose_pgns(fx, {t.part1, t.part2});
        w._display(fixture_text(aliases ? QStringLiteral("ordo-lists/ordo-two-files-synonyms.txt")
                                        : QStringLiteral("ordo-lists/ordo-two-files.txt")));
        // The table is not there as soon as the list is shown, so the check is repeated until it
        // appears or the time runs out.
        QTRY_VERIFY(w._tournament->cross_table() != nullptr);
        const std::shared_ptr<const CrossTable> cross = w._tournament->cross_table();
        // The total is 112 in both rows, since aliases only rename players: 8 engines with 28
        // games each, every game counted for two, give 8 * 28 / 2 = 112.
        QCOMPARE(cross->games(), std::uint64_t(112));
        QCOMPARE(cross->size(), aliases ? 8 : 9);
        const int minic = cross->index_of(QStringLiteral("Minic 3.18"));
        QVERIFY(minic >= 0);
        QCOMPARE(cross->total(minic).games(), std::uint64_t(minic_games));
        // index_of() gives a negative number for an unknown name, so the alias must have an entry
        // exactly when no aliases file is set.
        QCOMPARE(cross->index_of(QStringLiteral("Minic_3.18")) >= 0, !aliases);
    }
    // BayesElo takes no aliases, no choice of engines and no minimum: its
    // copied command is refused, naming each setting it cannot carry, rather
    // than copied to give another ranking than the window's.
    void copied_bayeselo_command_refuses_what_it_cannot_carry_data()
    {
        QTest::addColumn<bool>("aliases");
        QTest::addColumn<int>("picked");  // 0 none, 1 left out, 2 only these
        QTest::addColumn<int>("minimum");
        // Holds the expected lines without the heading. They are only beginnings of lines, because
        // the path of the aliases file is in a temporary folder that is not known here.
        QTest::addColumn<QStringList>("why");
        QTest::newRow("aliases") << true << 0 << 0 << QStringList{"• le fichier d'alias "};
        QTest::newRow("left out") << false << 1 << 0
                                  << QStringList{"• les moteurs écartés ou seuls gardés (Nemorino 6.11)"};
        QTest::newRow("only these") << false << 2 << 0
                                    << QStringList{"• les moteurs écartés ou seuls gardés (Nemorino 6.11)"};
        QTest::newRow("minimum") << false << 0 << 20 << QStringList{"• le minimum de 20 parties"};
        // All three settings together fix the order of the lines as well: aliases, then engines,
        // then the minimum.
        QTest::newRow("all three") << true << 1 << 3
                                   << QStringList{"• le fichier d'alias ",
                                                  "• les moteurs écartés ou seuls gardés (Nemorino 6.11)",
                                                  "• le minimum de 3 parties"};
    }
    void copied_bayeselo_command_refuses_what_it_cannot_carry()
    {
        QFETCH(bool, aliases);
        QFETCH(int, picked);
        QFETCH(int, minimum);
        QFETCH(QStringList, why);
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        set_up_run(fx, QStringLiteral("bayeselo"), QStringLiteral("/opt/bayeselo"), {t.part1, t.part2});
        if (aliases)
            w._aliases_field->setText(t.synonyms);
        if (picked > 0) {
            // The number is turned into the flag of the pick: 1 gives false, left out, and 2 gives
            // true, only these. With 0 the dialog is never opened.
            fx.dialogs->pick_answers << Dialogs::EnginePick{{"Nemorino 6.11"}, picked == 2};
            w._btn_pick_engines->click();
        }
        w._spin_min_games->setValue(minimum);
        // A known text is put on the clipboard first, so the check at the end can tell that the
        // refused copy did not overwrite or clear it.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        w._btn_copy->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Commande BayesElo non copiée"));
        const QString text = fx.dialogs->boxes.at(0).text;
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The box has a heading, one line for each setting and one closing line; with all three
        // settings that is 3 + 2 = 5.
        QCOMPARE(lines.size(), why.size() + 2);
        QCOMPARE(lines.first(), QStringLiteral("La commande BayesElo ne peut pas reprendre :"));
        // The index is moved by one to pass over the heading.
        for (int i = 0; i < why.size(); ++i)
            QVERIFY2(lines.at(i + 1).startsWith(why.at(i)), qPrintable(lines.at(i + 1)));
        // The full path can be compared here, now that the temporary folder exists; the data row
        // could only hold the words before it.
        if (aliases)
            QCOMPARE(lines.at(1), QStringLiteral("• le fichier d'alias ") + t.synonyms);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(w.status->currentMessage() != QStringLiteral("Commande copiée dans le presse-papier."));
        // No worker means that the refusal started no work in the background.
        QVERIFY(!w._worker);
    }

    // An aliases file naming no alias changes no game: the command is copied.
    void copied_bayeselo_command_with_an_empty_aliases_file()
    {
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        const QString empty = dir.filePath(QStringLiteral("empty.csv"));
        // The file exists and can be read, but its only line is blank, so the refusal must depend
        // on the aliases found and not on the field being filled in.
        QVERIFY(write_bytes(empty, "\n"));
        WindowFixture fx;
        RereRIR &w = fx.w();
        set_up_run(fx, QStringLiteral("bayeselo"), QStringLiteral("/opt/bayeselo"), {t.part1, t.part2});
        w._aliases_field->setText(empty);
        w._btn_copy->click();
        QVERIFY(fx.dialogs->boxes.isEmpty());
        // The expected text is built with no output path and a last argument of 0; the copied
        // command must be the same as if no aliases file were set.
        QCOMPARE(QApplication::clipboard()->text(),
                 copied_bayeselo_command(QStringLiteral("/opt/bayeselo"), {t.part1, t.part2}, QString(), 0));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Commande copiée dans le presse-papier."));
    }

    // Pasted into a shell, the copied Ordo command gives Ordo what a run
    // gives it: the list of files, the aliases, the engines' file and the
    // minimum, the temporary files gone afterwards.
    void copied_ordo_command_carries_the_games_options_data()
    {
        QTest::addColumn<bool>("only");
        QTest::newRow("left out (-x)") << false;
        QTest::newRow("only these (-i)") << true;
    }
    void copied_ordo_command_carries_the_games_options()
    {
        QFETCH(bool, only);
        QTemporaryDir dir, rec;
        const TwoFiles t = two_files(dir);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._aliases_field->setText(t.synonyms);
        set_up_run(fx, QStringLiteral("ordo"), standin("fake_ordo"), {t.part1, t.part2});
        w._fle.value("out_txt")->setText(t.out);
        w._spin_min_games->setValue(20);
        // Two names are picked, in an order that is not alphabetical, and the names file must keep
        // that order.
        fx.dialogs->pick_answers << Dialogs::EnginePick{{"Nemorino 6.11", "Minic 3.18"}, only};
        w._btn_pick_engines->click();
        const QStringList before = folder_list(dir.path());
        w._btn_copy->click();
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Commande copiée dans le presse-papier."));
        // The copy writes nothing itself.
        QCOMPARE(folder_list(dir.path()), before);

        const QString args = rec.filePath(QStringLiteral("args"));
        set_standin_control(rec, {QStringLiteral("record_args ") + args,
                                  QStringLiteral("record_option -P ") + rec.filePath(QStringLiteral("list")),
                                  QStringLiteral("record_option -Y ") + rec.filePath(QStringLiteral("aliases")),
                                  QStringLiteral("record_option ") + (only ? "-i " : "-x ")
                                      + rec.filePath(QStringLiteral("names")),
                                  QStringLiteral("builtin_output")});
        QProcess sh;
        // The shell starts in another folder than that of the PGNs, so the pasted command works
        // only if its paths do not depend on the current folder.
        sh.setWorkingDirectory(rec.path());
        // Errors are joined to the normal output, so a failing command shows its own message in
        // the check on the exit code.
        sh.setProcessChannelMode(QProcess::MergedChannels);
        sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), QApplication::clipboard()->text()});
        QVERIFY(sh.waitForFinished(20000));
        QVERIFY2(sh.exitCode() == 0, sh.readAll().constData());
        const QStringList cmd = lines_of(args);
        // The same 14 arguments as in a run from the window: the program, -W and six options with
        // a value each.
        QCOMPARE(cmd.size(), 14);
        QCOMPARE(cmd.at(2), QStringLiteral("-P"));
        QCOMPARE(cmd.mid(4, 2), (QStringList{"-Y", t.synonyms}));
        QCOMPARE(cmd.at(6), only ? QStringLiteral("-i") : QStringLiteral("-x"));
        QCOMPARE(cmd.mid(8, 2), (QStringList{"-t", "20"}));
        QCOMPARE(lines_of(rec.filePath(QStringLiteral("list"))), (QStringList{t.part1, t.part2}));
        QCOMPARE(read_bytes(rec.filePath(QStringLiteral("aliases"))), read_bytes(t.synonyms));
        // The names file was written by the shell, so this also checks that the quotes and the
        // spaces in the names come through the shell unchanged.
        QCOMPARE(read_bytes(rec.filePath(QStringLiteral("names"))),
                 QByteArray("\"Nemorino 6.11\"\n\"Minic 3.18\"\n"));
        // Only the list the stand-in wrote is left beside them.
        QCOMPARE(folder_list(dir.path()), sorted(before + QStringList{"rating.txt"}));
    }

    // Every engine of every file reaches the engine list and the anchors'
    // lists, an engine of the second file only as well; with aliases, under
    // its main name only.
    void engines_of_every_file_reach_the_lists_data()
    {
        QTest::addColumn<bool>("aliases");
        QTest::newRow("two files") << false;
        QTest::newRow("two files, synonyms") << true;
    }
    void engines_of_every_file_reach_the_lists()
    {
        QFETCH(bool, aliases);
        QTemporaryDir dir;
        const TwoFiles t = two_files(dir);
        // Minic_3.18 plays in the second file only.
        QVERIFY(!read_bytes(t.part1).contains("Minic_3.18"));
        QVERIFY(read_bytes(t.part2).contains("Minic_3.18"));
        WindowFixture fx;
        RereRIR &w = fx.w();
        if (aliases)
            w._aliases_field->setText(t.synonyms);
        choose_pgns(fx, {t.part1, t.part2});
        // The size is checked repeatedly until it is right or the time runs out, so the test does
        // not rely on the list being filled when the files are chosen.
        QTRY_COMPARE(w._engines.size(), aliases ? 8 : 9);
        // The alias is expected exactly when no aliases file is set, so one line covers both data
        // rows; the combos are checked below in the same way.
        QCOMPARE(w._engines.contains(QStringLiteral("Minic_3.18")), !aliases);
        QVERIFY(w._engines.contains(QStringLiteral("Minic 3.18")));
        QVERIFY(w._engines.contains(QStringLiteral("SlowChess Blitz 2.83 avx2")));
        QComboBox *bayes = w._bayes_anchor_combo;
        QCOMPARE(bayes->findText(QStringLiteral("Minic_3.18")) >= 0, !aliases);
        QVERIFY(bayes->findText(QStringLiteral("Minic 3.18")) >= 0);
        // first() must not be called on an empty list, so the test stops here if the window has no
        // anchor row.
        QVERIFY(!w.anchor_rows.isEmpty());
        // The first row's combo is tested separately from the BayesElo one: they are different
        // widgets, and each must be given the new names.
        QComboBox *slot = w.anchor_rows.first()->combo;
        QCOMPARE(slot->findText(QStringLiteral("Minic_3.18")) >= 0, !aliases);
        QVERIFY(slot->findText(QStringLiteral("Minic 3.18")) >= 0);
    }
};

QTEST_MAIN(TestPgnFiles)
#include "test_pgn_files.moc"
