// Rating one tournament after another through the window: each run reads and
// writes the files of its own tournament, with the calculator the files panel
// shows, whether found beside the PGN (once agreed to), bundled with the
// program or chosen.
#include "support/bundled_tree.h"
#include "support/files.h"
#include "support/standin_control.h"
#include "support/window_fixture.h"

#include "app/start_arguments.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <optional>

namespace {

const QByteArray B_LIST = "   # PLAYER    :  RATING  POINTS  PLAYED   (%)\n"
                          "   1 Bravo     :  2410.0     3.0       4    75\n"
                          "   2 Charlie   :  2390.0     1.0       4    25\n";

// Every file under `folder` with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, read_bytes(path));
    }
    return files;
}

QString copy_standin(const char *standin_name, const QString &to)
{
    QFile::copy(standin(standin_name), to);
    return to;
}

void run_and_wait(RereRIR &w)
{
    w.btn_run->click();
    wait_idle(w);
}

// The stand-in records its command line; Ordo's writes B_LIST, BayesElo's
// prints its own table of eight engines.
QString record_args_and_output(const QTemporaryDir &aux, bool bayes)
{
    const QString args = aux.filePath(QStringLiteral("args.txt"));
    QStringList directives{QStringLiteral("record_args ") + args};
    if (!bayes)
        directives.append(QStringLiteral("write_output ") + write_in(aux, "list.txt", B_LIST));
    set_standin_control(aux, directives);
    return args;
}

QString first_line(const QString &path)
{
    return QString::fromUtf8(read_bytes(path)).section(QLatin1Char('\n'), 0, 0);
}

// A program found beside a PGN runs once the user agreed: the boxes shown
// were the questions about `programs`, in that order.
void check_asked_about(const FakeDialogs &dialogs, const QStringList &programs)
{
    QStringList asked;
    for (const FakeDialogs::Box &box : dialogs.boxes) {
        QCOMPARE(box.kind, QStringLiteral("confirm"));
        QCOMPARE(box.title, i18n::tr("dlg_found_calc"));
        asked.append(box.text.section(QLatin1Char('\n'), 1, 1));
    }
    QCOMPARE(asked, programs);
}

QStringList names_shown(const QTableWidget *table)
{
    QStringList names;
    for (int r = 0; r < table->rowCount(); ++r)
        names.append(table->item(r, 1)->text());
    return names;
}

}  // namespace

class TestTournamentPaths : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { clear_standin_control(); }

    // Rate A, choose B (chooser, typing, start argument), rate B: A's files
    // keep their bytes and B's ranking goes to B/rating.txt, rated by B's own
    // Ordo, the bundled one, or A's when neither exists.
    void second_tournament_leaves_the_first_intact_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("calculator");
        for (const char *way : {"chooser", "typing", "argument"})
            for (const char *calculator : {"own", "bundled", "kept"})
                QTest::addRow("%s, %s ordo", way, calculator) << QString::fromLatin1(way)
                                                            << QString::fromLatin1(calculator);
    }

    void second_tournament_leaves_the_first_intact()
    {
        QFETCH(QString, way);
        QFETCH(QString, calculator);
        QTemporaryDir root;
        QTemporaryDir a;
        QTemporaryDir b;
        QTemporaryDir aux;
        std::optional<BundledTree> tree;
        if (calculator == QLatin1String("bundled"))
            tree.emplace(root.path(), BundledTree::Installed);
        const QString a_pgn = write_in(a, "a.pgn", "[White \"Alpha\"]\n[Black \"Beta\"]\n");
        const QString b_pgn = write_in(b, "b.pgn", "[White \"Bravo\"]\n[Black \"Charlie\"]\n");
        const QString a_ordo = copy_standin("fake_ordo", a.filePath(QStringLiteral("ordo")));
        QString b_ordo = a_ordo;
        if (calculator == QLatin1String("own"))
            b_ordo = copy_standin("fake_ordo", b.filePath(QStringLiteral("ordo")));
        else if (tree)
            b_ordo = tree->ordo;

        WindowFixture fx;
        RereRIR &w = fx.w();
        fx.dialogs->confirm_answers = {true, true};
        fx.dialogs->file_answers = {a_pgn};
        w._file_rows.at(0).browse->click();
        run_and_wait(w);
        QCOMPARE(w.table->rowCount(), 8);
        QVERIFY(QFileInfo::exists(a.filePath(QStringLiteral("rating.txt"))));
        const QMap<QString, QByteArray> a_before = snapshot(a.path());

        const QString b_list = write_in(aux, "b_list.txt", B_LIST);
        const QString args = aux.filePath(QStringLiteral("args.txt"));
        set_standin_control(aux, {QStringLiteral("record_args ") + args, QStringLiteral("write_output ") + b_list});
        if (way == QLatin1String("chooser")) {
            fx.dialogs->file_answers = {b_pgn};
            w._file_rows.at(0).browse->click();
        } else if (way == QLatin1String("typing")) {
            QLineEdit *pgn = w._fle.value("pgn");
            pgn->selectAll();
            QTest::keyClick(pgn, Qt::Key_Backspace);
            QTest::keyClicks(pgn, b_pgn);
        } else {
            apply_start_arguments(w, {QStringLiteral("quorvel"), b_pgn});
        }
        QCOMPARE(w._fle.value("out_txt")->text(), b.filePath(QStringLiteral("rating.txt")));
        run_and_wait(w);

        QCOMPARE(snapshot(a.path()), a_before);
        QCOMPARE(read_bytes(b.filePath(QStringLiteral("rating.txt"))), B_LIST);
        QCOMPARE(names_shown(w.table), (QStringList{"Bravo", "Charlie"}));
        QCOMPARE(first_line(args), b_ordo);
        // A's Ordo, agreed to once, runs unasked for B; B's own is asked about.
        check_asked_about(*fx.dialogs, calculator == QLatin1String("own") ? QStringList{a_ordo, b_ordo}
                                                                          : QStringList{a_ordo});
    }

    // An installed program, a PGN in a folder with no calculator: the run
    // button ranks it with the bundled calculator of the mode; one beside the
    // PGN is used instead.
    void installed_tree_ranks_any_pgn_data()
    {
        QTest::addColumn<bool>("bayes");
        QTest::addColumn<bool>("beside");
        QTest::newRow("ordo, bundled") << false << false;
        QTest::newRow("ordo, beside the pgn") << false << true;
        QTest::newRow("bayeselo, bundled") << true << false;
        QTest::newRow("bayeselo, beside the pgn") << true << true;
    }

    void installed_tree_ranks_any_pgn()
    {
        QFETCH(bool, bayes);
        QFETCH(bool, beside);
        QTemporaryDir root;
        QTemporaryDir games;
        QTemporaryDir aux;
        BundledTree tree(root.path(), BundledTree::Installed);
        const QString pgn = write_in(games, "league.pgn", "[White \"Alpha\"]\n[Black \"Beta\"]\n");
        QString expected = bayes ? tree.bayeselo : tree.ordo;
        if (beside) {
            const char *name = bayes ? "bayeselo" : "ordo";
            expected = copy_standin(bayes ? "fake_bayeselo" : "fake_ordo", games.filePath(QLatin1String(name)));
        }
        const QString args = record_args_and_output(aux, bayes);

        WindowFixture fx;
        RereRIR &w = fx.w();
        fx.dialogs->confirm_answers = {true};
        if (bayes)
            w._rb_bayeselo->click();
        apply_start_arguments(w, {QStringLiteral("quorvel"), pgn});
        run_and_wait(w);

        check_asked_about(*fx.dialogs, beside ? QStringList{expected} : QStringList{});
        QCOMPARE(first_line(args), expected);
        QCOMPARE(w.table->rowCount(), bayes ? 8 : 2);
        QVERIFY(QFileInfo::exists(games.filePath(QStringLiteral("rating.txt"))));
    }

    // A PGN given by bare name makes the detection find the calculator as a
    // bare name too: the run starts that very file, not one found on the PATH.
    void bare_calculator_name_runs_the_file_checked_data()
    {
        QTest::addColumn<bool>("bayes");
        QTest::newRow("ordo") << false;
        QTest::newRow("bayeselo") << true;
    }

    void bare_calculator_name_runs_the_file_checked()
    {
        QFETCH(bool, bayes);
        QTemporaryDir dir;
        QTemporaryDir aux;
        write_in(dir, "games.pgn", "[White \"Alpha\"]\n[Black \"Beta\"]\n");
        const char *name = bayes ? "bayeselo" : "ordo";
        const QString program = copy_standin(bayes ? "fake_bayeselo" : "fake_ordo", dir.filePath(QLatin1String(name)));
        const QString args = record_args_and_output(aux, bayes);

        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        WindowFixture fx;
        RereRIR &w = fx.w();
        fx.dialogs->confirm_answers = {true};
        if (bayes)
            w._rb_bayeselo->click();
        w._fle.value("pgn")->setText(QStringLiteral("games.pgn"));
        QCOMPARE(w._fle.value(QLatin1String(name))->text(), QLatin1String(name));
        run_and_wait(w);
        QVERIFY(QDir::setCurrent(before));

        // The question names the file that runs, by its full path.
        check_asked_about(*fx.dialogs, {program});
        QCOMPARE(first_line(args), program);
        QCOMPARE(w.table->rowCount(), bayes ? 8 : 2);
    }
};

QTEST_MAIN(TestTournamentPaths)
#include "test_tournament_paths.moc"
