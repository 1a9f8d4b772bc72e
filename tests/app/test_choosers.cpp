// Where each file chooser of the window opens, and the name it proposes.
#include "support/files.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"
#include "app/chooser_start.h"
#include "results/rating_list.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Opens one chooser of the window, cancelled.
void open_chooser(RereRIR &w, const QString &chooser)
{
    if (chooser == QLatin1String("pgn"))
        w._file_rows.at(0).browse->click();
    else if (chooser == QLatin1String("ordo"))
        w._file_rows.at(1).browse->click();
    else if (chooser == QLatin1String("bayeselo"))
        w._file_rows.at(2).browse->click();
    else if (chooser == QLatin1String("out_txt"))
        w._file_rows.at(3).browse->click();
    else if (chooser == QLatin1String("load_result"))
        w._load_result_file();
    else if (chooser == QLatin1String("save_results"))
        w._save_results();
    else if (chooser == QLatin1String("load_anchors"))
        w._load_anchors_csv();
    else if (chooser == QLatin1String("save_anchors"))
        w._save_anchors();
}

// The path field a chooser sets or reads; none for the anchors files.
QString own_field(const QString &chooser)
{
    if (chooser == QLatin1String("load_result") || chooser == QLatin1String("save_results"))
        return QStringLiteral("out_txt");
    if (chooser.contains(QLatin1String("anchors")))
        return QString();
    return chooser;
}

// The path each chooser starts from: its own row's, or the anchors file
// chosen last.
void set_own_path(RereRIR &w, const QString &chooser, const QString &path, FakeDialogs &dialogs)
{
    if (chooser == QLatin1String("load_anchors") || chooser == QLatin1String("save_anchors")) {
        // An anchors file chosen once, then the chooser asked for again.
        dialogs.file_answers = {path};
        w._load_anchors_csv();
        dialogs.file_asks.clear();
        dialogs.boxes.clear();
        return;
    }
    w._fle.value(own_field(chooser))->setText(path);
}

}  // namespace

class TestChoosers : public QObject
{
    Q_OBJECT

private slots:
    void start_folder_rules_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("pgn");
        QTest::addColumn<QString>("expected");
        const QString tmp = QDir::tempPath();
        QTest::newRow("own folder exists") << tmp + "/x.txt" << "/data/games/t.pgn" << tmp;
        QTest::newRow("own folder missing") << "/no/such/folder/x.txt" << "/data/games/t.pgn"
                                            << "/data/games";
        QTest::newRow("bare own name") << "rating.txt" << "/data/games/t.pgn" << "/data/games";
        QTest::newRow("nothing set") << "" << "" << "";
        QTest::newRow("own only, trimmed") << "  " + tmp + "/x.txt " << "" << tmp;
    }

    void start_folder_rules()
    {
        QFETCH(QString, own);
        QFETCH(QString, pgn);
        QFETCH(QString, expected);
        QCOMPARE(chooser_start_folder(own, pgn), expected);
    }

    // Each chooser opens where its own path lies; with none, in the PGN's
    // folder. Save choosers propose their file name there.
    void each_chooser_starts_in_its_own_folder_data()
    {
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<bool>("own_set");
        QTest::addColumn<QString>("name");  // proposed file name, empty for none
        const QStringList choosers{"pgn",          "ordo",         "bayeselo",     "out_txt",
                                   "load_result",  "save_results", "load_anchors", "save_anchors"};
        for (const QString &chooser : choosers) {
            const QString name = chooser == QLatin1String("save_results") ? "results_ordo"
                : chooser == QLatin1String("save_anchors")                ? "anchors.csv"
                                                                          : "";
            QTest::newRow(qPrintable(chooser + QStringLiteral(", own path set"))) << chooser << true << name;
            if (chooser != QLatin1String("pgn"))
                QTest::newRow(qPrintable(chooser + QStringLiteral(", no own path"))) << chooser << false << name;
        }
    }

    void each_chooser_starts_in_its_own_folder()
    {
        QFETCH(QString, chooser);
        QFETCH(bool, own_set);
        QFETCH(QString, name);
        QTemporaryDir games;
        QTemporaryDir elsewhere;
        const QString pgn = write_in(games, "t.pgn", "[White \"A\"]\n[Black \"B\"]\n\n1-0\n");
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._choose_pgn(pgn);
        // Something to save, for the savers.
        w._display(write_rating_list({{1, QStringLiteral("A"), 10.0, 1.0, 1, 100}}));
        w._set_engines({QStringLiteral("A")});
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("A"), 2500);
        // The PGN filled the other rows (the bundled calculators, rating.txt):
        // without a path of its own, the row is emptied.
        const QString key = own_field(chooser);
        if (!own_set && !key.isEmpty())
            w._fle.value(key)->clear();
        if (own_set) {
            const QString own = chooser == QLatin1String("pgn") ? pgn
                : chooser.contains(QLatin1String("anchors"))    ? write_in(elsewhere, "mine.csv", "\"A\",2500\n")
                                                                : elsewhere.filePath(QStringLiteral("own.txt"));
            set_own_path(w, chooser, own, *fx.dialogs);
        }
        fx.dialogs->file_answers.clear();
        open_chooser(w, chooser);
        QCOMPARE(fx.dialogs->file_asks.size(), 1);
        const QString folder = own_set && chooser != QLatin1String("pgn") ? elsewhere.path() : games.path();
        const QString expected = name.isEmpty() ? folder : QDir(folder).filePath(name);
        QCOMPARE(fx.dialogs->file_asks.at(0).dir, expected);
    }

    // The proposed name of saved results follows the calculation mode.
    void saved_results_are_named_after_the_mode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::newRow("ordo") << 0 << "results_ordo";
        QTest::newRow("bayeselo") << 1 << "results_bayeselo";
    }

    void saved_results_are_named_after_the_mode()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._on_mode_changed(1 - mode);
        w._on_mode_changed(mode);
        w._fle.value(QStringLiteral("out_txt"))->setText(dir.filePath(QStringLiteral("rating.txt")));
        w._display(write_rating_list({{1, QStringLiteral("A"), 10.0, 1.0, 1, 100}}));
        const QString chosen = dir.filePath(name);
        fx.dialogs->file_answers = {chosen};
        w._save_results();
        QCOMPARE(fx.dialogs->file_asks.size(), 1);
        QCOMPARE(fx.dialogs->file_asks.at(0).dir, chosen);
        // What was proposed is what gets written.
        QVERIFY(read_bytes(chosen).contains("A"));
    }
};

QTEST_MAIN(TestChoosers)
#include "test_choosers.moc"
