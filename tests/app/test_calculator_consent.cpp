// A calculator found beside a PGN runs only once the user agreed to it, for
// that very file; the bundled programs and the user's own run unasked.
#include "support/box_checks.h"
#include "support/bundled_tree.h"
#include "support/files.h"
#include "support/marker_program.h"
#include "support/window_fixture.h"

#include "app/calculator_consent.h"
#include "app/start_arguments.h"

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <optional>

namespace {

// Checks the consent rule on two levels: directly on the list of marks that with_consent returns
// and has_consent reads, and through the window with real clicks. For the window tests a
// FoundScene writes a PGN and a calculator beside it, opens the window on them, and the test
// clicks Run. Two records then tell what happened: the fake dialogs keep the questions shown and
// hand out the queued answers, and the marker file counts the starts of the program. A question
// with no answer queued counts as refused, so tests that agree must fill confirm_answers before
// the click.
const QByteArray PGN = "[White \"EngineA\"]\n[Black \"EngineB\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n";

// What a file is changed by, for a mark taken before.
enum class Change { None, Content, Time };

// Does nothing for None. A QVERIFY that fails in here marks the test as failed but returns only
// from this helper, not from the test that called it.
void change(const QString &path, Change how)
{
    if (how == Change::Content) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        // The changed program must still run in changed_file_asks_again, so the added line is one
        // that a shell reads as a comment.
        f.write("# one line more\n");
    } else if (how == Change::Time) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Counted from the file's own time rather than from the clock, so the new time differs by
        // a full hour however coarse the file system's times are.
        const QDateTime later = QFileInfo(path).lastModified().addSecs(3600);
        // Setting the time needs an open file; ReadWrite opens it without truncating, so the bytes
        // stay as they were and only the time differs.
        QVERIFY(f.setFileTime(later, QFileDevice::FileModificationTime));
    }
}

// A downloaded tournament: its PGN, and beside it a program named as the
// calculator of `mode` that notes each start in a marker kept elsewhere.
// The window has the PGN as its start argument, in that mode.
struct FoundScene {
    // Both folders are declared before the window fixture, so they are destroyed after it and the
    // files outlast the window that uses them.
    QTemporaryDir dir;
    QTemporaryDir aux;
    WindowFixture fx;
    QString pgn;
    QString program;
    QString marker;
    bool bayes;

    // The files must exist before open(), which hands the PGN to the window; the program is then
    // there to be found.
    explicit FoundScene(const QString &mode)
        : fx(false), bayes(mode == QLatin1String("bayeselo"))
    {
        pgn = write_in(dir, "event.pgn", PGN);
        // The mode is also the file name, "ordo" or "bayeselo", which is what makes the program
        // pass for that mode's calculator.
        program = dir.filePath(mode);
        marker = aux.filePath(QStringLiteral("started.txt"));
        write_marker_program(program, marker, bayes ? "fake_bayeselo" : "fake_ordo");
        open();
    }

    // A window as after a start with the PGN as argument.
    RereRIR &open()
    {
        // Also called a second time by agreed_once_for_that_file to play a restart; the files in
        // the two folders are left as they are.
        RereRIR &w = fx.make();
        if (bayes)
            w._rb_bayeselo->click();
        // The list is laid out like a command line, with the program's name first and the PGN
        // second.
        apply_start_arguments(w, {QStringLiteral("quorvel"), pgn});
        return w;
    }

    // Asks the fixture anew on each call, so it gives the new window after a restart, when a
    // reference kept from before would dangle.
    RereRIR &w() { return fx.w(); }
    const char *key() const { return bayes ? "bayeselo" : "ordo"; }
    QString name() const { return bayes ? QStringLiteral("BayesElo") : QStringLiteral("Ordo"); }
};

void add_mode_column()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("ordo") << "ordo";
    QTest::newRow("bayeselo") << "bayeselo";
}

// The question about the program found beside the PGN, in French.
void check_question(const FakeDialogs &dialogs, int index, const FoundScene &s)
{
    // Comes first because at(index) below must not be reached with an index past the end.
    QVERIFY(dialogs.boxes.size() > index);
    QCOMPARE_BOX(dialogs.boxes.at(index), "confirm", "dlg_found_calc",
                 QStringLiteral("Ce programme ") + s.name()
                     + QStringLiteral(" a été trouvé à côté du fichier PGN ; vous ne l'avez pas choisi :\n")
                     + s.program + QStringLiteral("\n\nNe le lancez que si vous savez d'où il vient."));
    QCOMPARE(dialogs.boxes.at(index).title, QStringLiteral("Programme trouvé à côté du PGN"));
    QCOMPARE(dialogs.confirm_buttons.at(index), (QStringList{QStringLiteral("Lancer"), QStringLiteral("Annuler")}));
}

}  // namespace

// Qt Test runs the private slots as tests. Where a slot has a partner with _data added to its
// name, the partner runs first to fill a table, and the test runs once for each row, reading it
// with QFETCH.
class TestCalculatorConsent : public QObject
{
    Q_OBJECT

private slots:
    void marks_data()
    {
        // The enum travels as an int, a type QFETCH knows without registration, and is cast back
        // in the test.
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("agreed");
        QTest::newRow("the same file") << int(Change::None) << true;
        QTest::newRow("content changed") << int(Change::Content) << false;
        QTest::newRow("modification time changed") << int(Change::Time) << false;
    }

    void marks()
    {
        QFETCH(int, how);
        QFETCH(bool, agreed);
        QTemporaryDir dir;
        const QString path = write_in(dir, "ordo", "#!/bin/sh\nexit 0\n");
        const QStringList marks = with_consent({}, path);
        QCOMPARE(marks.size(), 1);
        // Makes sure the mark holds before the change, so that a false result afterwards can only
        // come from the change.
        QVERIFY(has_consent(marks, path));
        change(path, Change(how));
        QCOMPARE(has_consent(marks, path), agreed);
    }

    void marks_are_for_one_file()
    {
        QTemporaryDir dir;
        // Both files hold the same bytes, so a mark made from the content alone would wrongly
        // cover b as well.
        const QString a = write_in(dir, "a", "same bytes\n");
        const QString b = write_in(dir, "b", "same bytes\n");
        QStringList marks = with_consent({}, a);
        QVERIFY(!has_consent(marks, b));
        QVERIFY(!has_consent(marks, dir.filePath(QStringLiteral("gone"))));
        // A path that is missing, or that is a folder, gives an empty mark; with_consent then
        // returns the list unchanged instead of adding an entry.
        QVERIFY(consent_mark(dir.filePath(QStringLiteral("gone"))).isEmpty());
        QVERIFY(consent_mark(dir.path()).isEmpty());
        QCOMPARE(with_consent(marks, dir.filePath(QStringLiteral("gone"))), marks);

        // A new version of a takes the place of the old one's mark; b's stays.
        marks = with_consent(marks, b);
        change(a, Change::Content);
        marks = with_consent(marks, a);
        // The list goes from a, b to b, new a: two marks, not three, with the newest at the end.
        QCOMPARE(marks.size(), 2);
        QVERIFY(has_consent(marks, a));
        QVERIFY(has_consent(marks, b));
        QVERIFY(marks.last().endsWith(QFileInfo(a).canonicalFilePath()));
    }

    void declined_starts_nothing_data() { add_mode_column(); }

    void declined_starts_nothing()
    {
        QFETCH(QString, mode);
        FoundScene s(mode);
        RereRIR &w = s.w();
        // Shows that the window did pick up the program beside the PGN; without this the test
        // could pass with an empty field.
        QCOMPARE(w._fle.value(QLatin1String(s.key()))->text(), s.program);
        const QString status = w.status->currentMessage();
        // Gives the console some text, so that a run which clears it before asking would be
        // noticed.
        w.console->setPlainText(QStringLiteral("earlier lines"));

        w.btn_run->click();
        // No answer was queued, so this question is refused.
        QCOMPARE(s.fx.dialogs->boxes.size(), 1);
        check_question(*s.fx.dialogs, 0, s);
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        QCOMPARE(w.status->currentMessage(), status);
        QCOMPARE(w.console->toPlainText(), QStringLiteral("earlier lines"));
        QCOMPARE(w.table->rowCount(), 0);
        QVERIFY(!w.settings.contains(QStringLiteral("calculator_consents")));

        // A refusal is not remembered: the next run asks again.
        w.btn_run->click();
        QCOMPARE(s.fx.dialogs->boxes.size(), 2);
        check_question(*s.fx.dialogs, 1, s);
        QVERIFY(!w._worker);
        // Checked after both clicks, so it covers the two refusals together.
        QVERIFY(!QFile::exists(s.marker));
    }

    void agreed_once_for_that_file_data() { add_mode_column(); }

    void agreed_once_for_that_file()
    {
        QFETCH(QString, mode);
        FoundScene s(mode);
        // Holds a single answer. If the second run asked again, it would be refused and the count
        // of starts would stay at 1 instead of reaching 2.
        s.fx.dialogs->confirm_answers = {true};
        s.w().btn_run->click();
        wait_idle(s.w());
        QCOMPARE(s.fx.dialogs->boxes.size(), 1);
        check_question(*s.fx.dialogs, 0, s);
        QCOMPARE(marker_starts(s.marker), 1);
        // The PGN names only two engines, so eight rows must come from the output of the fake
        // calculator.
        QCOMPARE(s.w().table->rowCount(), 8);

        s.w().btn_run->click();
        wait_idle(s.w());
        QCOMPARE(marker_starts(s.marker), 2);

        // Remembered in the settings: after a restart it runs unasked.
        s.w().close();
        // The old window is gone before the next one is made, so what the new one knows of the
        // consent has to come from the settings.
        s.fx.window.reset();
        RereRIR &again = s.open();
        QCOMPARE(again._fle.value(QLatin1String(s.key()))->text(), s.program);
        again.btn_run->click();
        wait_idle(again);
        QCOMPARE(marker_starts(s.marker), 3);
        // The list of boxes begins empty again with the new window; it held one before the
        // restart.
        QCOMPARE(s.fx.dialogs->boxes.size(), 0);
    }

    void changed_file_asks_again_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("how");
        for (const char *mode : {"ordo", "bayeselo"}) {
            QTest::addRow("%s, content changed", mode) << QString::fromLatin1(mode) << int(Change::Content);
            QTest::addRow("%s, time changed", mode) << QString::fromLatin1(mode) << int(Change::Time);
        }
    }

    void changed_file_asks_again()
    {
        QFETCH(QString, mode);
        QFETCH(int, how);
        FoundScene s(mode);
        RereRIR &w = s.w();
        s.fx.dialogs->confirm_answers = {true};
        w.btn_run->click();
        wait_idle(w);
        QCOMPARE(marker_starts(s.marker), 1);
        // The worker of the finished run is still set, so a refusal can't be told by a null
        // pointer here; the same pointer afterwards shows that no new worker was made.
        CalcWorker *first = w._worker;

        change(s.program, Change(how));
        w.btn_run->click();
        // The first question used up the one queued answer, so this second one is refused and the
        // count of starts stays at 1.
        QCOMPARE(s.fx.dialogs->boxes.size(), 2);
        check_question(*s.fx.dialogs, 1, s);
        QCOMPARE(w._worker, first);
        QVERIFY(w.btn_run->isEnabled());
        QCOMPARE(marker_starts(s.marker), 1);

        // Agreed to again, the new version takes the old one's place.
        s.fx.dialogs->confirm_answers = {true};
        w.btn_run->click();
        wait_idle(w);
        QCOMPARE(marker_starts(s.marker), 2);
        QCOMPARE(w.settings.value(QStringLiteral("calculator_consents")).toStringList().size(), 1);
    }

    // The user's own program, chosen or typed, even the very file found
    // beside the PGN, and the bundled programs (also when the PGN lies beside
    // them, as the demo tournament does) run unasked.
    void no_question_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("way");
        for (const char *mode : {"ordo", "bayeselo"})
            for (const char *way : {"chosen", "typed", "bundled", "bundled beside the pgn"})
                QTest::addRow("%s, %s", mode, way) << QString::fromLatin1(mode) << QString::fromLatin1(way);
    }

    void no_question()
    {
        QFETCH(QString, mode);
        QFETCH(QString, way);
        QTemporaryDir root;
        std::optional<BundledTree> tree;
        // Laid out before the scene makes its window, and only for the two bundled ways; the empty
        // optional later also tells that the marker program should have run.
        if (way.startsWith(QLatin1String("bundled")))
            tree.emplace(root.path(), BundledTree::BuildTree);
        FoundScene s(mode);
        RereRIR &w = s.w();
        QLineEdit *field = w._fle.value(QLatin1String(s.key()));
        QString expected = s.program;
        if (way == QLatin1String("chosen")) {
            s.fx.dialogs->file_answers = {s.program};
            w._file_rows.at(s.bayes ? 2 : 1).browse->click();
        } else if (way == QLatin1String("typed")) {
            // Goes through key events, as a user's typing does, and ends at the same path the
            // window had already found: only the way it got there differs.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, s.program);
        } else {
            expected = s.bayes ? tree->bayeselo : tree->ordo;
            // With the found program gone, the field can only end at the bundled one once the PGN
            // is changed below.
            QVERIFY(QFile::remove(s.program));
            // For "bundled" the PGN goes to the aux folder, which has no calculator in it; for the
            // other way it goes right beside the bundled program.
            const QString folder = way == QLatin1String("bundled") ? s.aux.path() : QFileInfo(expected).path();
            const QString pgn = folder + QStringLiteral("/demo.pgn");
            QVERIFY(write_bytes(pgn, PGN));
            w._fle.value("pgn")->setText(pgn);
        }
        QCOMPARE(field->text(), expected);
        w.btn_run->click();
        wait_idle(w);
        QVERIFY2(s.fx.dialogs->boxes.isEmpty(), qPrintable(s.fx.dialogs->boxes.value(0).text));
        QCOMPARE(w.table->rowCount(), 8);
        // The bundled ways must leave the marker at 0, since the marker program was removed; the
        // chosen and typed ways start it once.
        QCOMPARE(marker_starts(s.marker), tree ? 0 : 1);
    }

    // A program the window had found, restored from the settings without its
    // PGN to find it again, is still one the user did not choose.
    void restored_found_program_asks()
    {
        QTemporaryDir dir;
        QTemporaryDir aux;
        const QString program = dir.filePath(QStringLiteral("ordo"));
        const QString marker = aux.filePath(QStringLiteral("started.txt"));
        QVERIFY(write_marker_program(program, marker, "fake_ordo"));
        // Lies in a folder without a calculator, so setting it finds nothing new and the field
        // keeps the restored path.
        const QString pgn = write_in(aux, "elsewhere.pgn", PGN);
        WindowFixture fx(false);
        {
            // Written after the fixture is set up and before the window is made; the inner scope
            // ends the QSettings object, which writes its values out before the window reads them.
            QSettings s{QLatin1String(ORG), QLatin1String(APP)};
            s.setValue("file_ordo", program);
            // Marks the path as not the user's choice, which is what the question depends on here.
            s.setValue("file_ordo_by_user", false);
        }
        RereRIR &w = fx.make();
        QCOMPARE(w._fle.value("ordo")->text(), program);
        w._fle.value("pgn")->setText(pgn);
        QCOMPARE(w._fle.value("ordo")->text(), program);
        w.btn_run->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("confirm"));
        QVERIFY(fx.dialogs->boxes.at(0).text.contains(QLatin1Char('\n') + program + QLatin1Char('\n')));
        QVERIFY(!w._worker);
        QVERIFY(!QFile::exists(marker));
    }

    // The question in each language, with its buttons.
    void question_in_every_language_data()
    {
        // French is left out, as check_question already compares its full text.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("en") << "en" << "Program found beside the PGN" << QStringList{"Run", "Cancel"};
        QTest::newRow("es") << "es" << "Programa encontrado junto al PGN" << QStringList{"Ejecutar", "Cancelar"};
        QTest::newRow("nl") << "nl" << "Programma naast de PGN gevonden" << QStringList{"Starten", "Annuleren"};
        QTest::newRow("de") << "de" << "Programm neben der PGN-Datei gefunden" << QStringList{"Starten", "Abbrechen"};
    }

    void question_in_every_language()
    {
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        FoundScene s(QStringLiteral("ordo"));
        s.w()._set_lang(lang);
        s.w().btn_run->click();
        QCOMPARE(s.fx.dialogs->boxes.size(), 1);
        QCOMPARE(s.fx.dialogs->boxes.at(0).title, title);
        // The path must stand on a line of its own in these languages too; the rest of the wording
        // is not compared.
        QVERIFY(s.fx.dialogs->boxes.at(0).text.contains(QLatin1Char('\n') + s.program + QLatin1Char('\n')));
        QCOMPARE(s.fx.dialogs->confirm_buttons.at(0), buttons);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestCalculatorConsent)
#include "test_calculator_consent.moc"
