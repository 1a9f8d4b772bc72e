#include "support/window_fixture.h"

#include "anchors/anchor_row.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

namespace {

void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

QLineEdit *field(RereRIR &w, const char *key)
{
    return w._fle.value(QLatin1String(key));
}

}  // namespace

class TestFilesPanel : public QObject
{
    Q_OBJECT

private slots:
    void start_state()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QCOMPARE(w.windowTitle(), QStringLiteral("Quorvel  —  Kaldrewyn  —  Performances Elo Moteurs d'Échecs"));
        QCOMPARE(w.size(), QSize(900, 780));
        QCOMPARE(w._calc_mode, QStringLiteral("ordo"));
        QVERIFY(w._rb_ordo->isChecked());
        QCOMPARE(w.status->currentMessage(),
                 QStringLiteral("Prêt.  Sélectionnez PGN + Ordo, configurez les ancres, puis Calculer."));
        QCOMPARE(w._mode_badge->text(), QStringLiteral("● ORDO"));
        QCOMPARE(w._mode_badge->objectName(), QStringLiteral("mode_badge_ordo"));
        QCOMPARE(w._grp_console->title(), QStringLiteral("Console Ordo"));
        QVERIFY(w._grp_anchors->isEnabled());
        QVERIFY(w._grp_anchors->toolTip().isEmpty());
        QVERIFY(w.chk_white->isChecked());
        QCOMPARE(w.lbl_engines->text(), QStringLiteral("Aucun moteur chargé"));
        for (const char *key : {"pgn", "ordo", "bayeselo", "out_txt"})
            QVERIFY(field(w, key)->text().isEmpty());
        QVERIFY(w._grp_bayes_opts->isHidden());
        QVERIFY(w._file_rows.at(2).field->isHidden());
        QVERIFY(!w._file_rows.at(1).field->isHidden());
        QCOMPARE(w.btn_clr->width(), 80);
        QCOMPARE(w.btn_run->objectName(), QStringLiteral("run_btn"));
        QCOMPARE(w.btn_load_res->objectName(), QStringLiteral("load_btn"));
        QCOMPARE(w._bayes_anchor_combo->count(), 1);
        QCOMPARE(w._bayes_anchor_combo->itemText(0), QStringLiteral("— Aucun moteur —"));
    }

    void mode_switch_effects_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("badge_name");
        QTest::addColumn<QString>("console_title");
        QTest::newRow("bayeselo") << 1 << "bayeselo" << "● BAYESELO" << "mode_badge_bayes" << "Console BayesElo";
        QTest::newRow("back to ordo") << 0 << "ordo" << "● ORDO" << "mode_badge_ordo" << "Console Ordo";
        QTest::newRow("unknown id is ordo") << 7 << "ordo" << "● ORDO" << "mode_badge_ordo" << "Console Ordo";
    }

    void mode_switch_effects()
    {
        QFETCH(int, id);
        QFETCH(QString, mode);
        QFETCH(QString, badge);
        QFETCH(QString, badge_name);
        QFETCH(QString, console_title);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._on_mode_changed(1);  // start from BayesElo so that each row shows a change back too
        w._on_mode_changed(id);
        const bool bayes = mode == QLatin1String("bayeselo");
        QCOMPARE(w._calc_mode, mode);
        QCOMPARE(w._file_rows.at(2).field->isHidden(), !bayes);
        QCOMPARE(w._file_rows.at(2).label->isHidden(), !bayes);
        QCOMPARE(w._file_rows.at(2).browse->isHidden(), !bayes);
        QVERIFY(!w._file_rows.at(1).field->isHidden());
        QCOMPARE(w._grp_bayes_opts->isHidden(), !bayes);
        QCOMPARE(w._grp_anchors->isEnabled(), !bayes);
        QCOMPARE(w._grp_anchors->toolTip(),
                 bayes ? QStringLiteral("⚠  Ancres Ordo désactivées en mode BayesElo") : QString());
        QCOMPARE(w._mode_badge->text(), badge);
        QCOMPARE(w._mode_badge->objectName(), badge_name);
        QCOMPARE(w._grp_console->title(), console_title);
    }

    void mode_switch_by_click_runs_handler()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._rb_bayeselo->click();
        QCOMPARE(w._calc_mode, QStringLiteral("bayeselo"));
        w._rb_ordo->click();
        QCOMPARE(w._calc_mode, QStringLiteral("ordo"));
    }

    void mode_switch_keeps_fields()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "ordo")->setText(QStringLiteral("/x/ordo"));
        field(w, "out_txt")->setText(QStringLiteral("/x/out.txt"));
        w._bayes_anchor_elo->setText(QStringLiteral("3100"));
        w._on_mode_changed(1);
        w._on_mode_changed(0);
        QCOMPARE(field(w, "ordo")->text(), QStringLiteral("/x/ordo"));
        QCOMPARE(field(w, "out_txt")->text(), QStringLiteral("/x/out.txt"));
        QCOMPARE(w._bayes_anchor_elo->text(), QStringLiteral("3100"));
    }

    void ordo_detection_order_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("win64 before plain exe") << QStringList{"ordo.exe", "ordo-win64.exe"} << "ordo-win64.exe";
        QTest::newRow("win32 before exe") << QStringList{"ordo.exe", "ordo-win32.exe", "ordo"} << "ordo-win32.exe";
        QTest::newRow("exe before bare") << QStringList{"ordo", "ordo.exe"} << "ordo.exe";
        QTest::newRow("bare name alone") << QStringList{"ordo"} << "ordo";
        QTest::newRow("a folder named ordo is skipped") << QStringList{"ordo/"} << "";
    }

    void ordo_detection_order()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        for (const QString &name : present) {
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
            else
                touch(dir.filePath(name));
        }
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "ordo")->setText(QStringLiteral("/elsewhere/ordo.exe"));
        const QString before = w.status->currentMessage();
        field(w, "pgn")->setText(dir.filePath(QStringLiteral("games.pgn")));
        if (chosen.isEmpty()) {
            QCOMPARE(field(w, "ordo")->text(), QStringLiteral("/elsewhere/ordo.exe"));
            QCOMPARE(w.status->currentMessage(), before);
        } else {
            QCOMPARE(field(w, "ordo")->text(), dir.filePath(chosen));
            QCOMPARE(w.status->currentMessage(), QStringLiteral("Ordo détecté : ") + chosen);
        }
    }

    void bayeselo_and_output_fill_only_when_empty()
    {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("bayeselo.exe")));
        touch(dir.filePath(QStringLiteral("bayeselo")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "pgn")->setText(dir.filePath(QStringLiteral("a.pgn")));
        QCOMPARE(field(w, "bayeselo")->text(), dir.filePath(QStringLiteral("bayeselo.exe")));
        QCOMPARE(field(w, "out_txt")->text(), dir.filePath(QStringLiteral("rating.txt")));

        QTemporaryDir other;
        touch(other.filePath(QStringLiteral("bayeselo.exe")));
        field(w, "pgn")->setText(other.filePath(QStringLiteral("b.pgn")));
        QCOMPARE(field(w, "bayeselo")->text(), dir.filePath(QStringLiteral("bayeselo.exe")));
        QCOMPARE(field(w, "out_txt")->text(), dir.filePath(QStringLiteral("rating.txt")));
    }

    void typing_fills_output_at_first_keystroke()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QTest::keyClicks(field(w, "pgn"), QStringLiteral("g"));
        QCOMPARE(field(w, "out_txt")->text(), QStringLiteral("rating.txt"));
        QTest::keyClicks(field(w, "pgn"), QStringLiteral("/x.pgn"));
        QCOMPARE(field(w, "out_txt")->text(), QStringLiteral("rating.txt"));
    }

    void bad_pgn_paths_never_fail_data()
    {
        QTest::addColumn<QString>("pgn");
        QTest::addColumn<QString>("out");
        QTest::newRow("folder") << "/usr/share" << "/usr/rating.txt";
        QTest::newRow("missing file") << "/no/such/dir/x.pgn" << "/no/such/dir/rating.txt";
        QTest::newRow("no separator") << "games.pgn" << "rating.txt";
        QTest::newRow("root") << "/games.pgn" << "/rating.txt";
        const QString long_path = "/" + QString(5000, QLatin1Char('a')) + "/g.pgn";
        QTest::newRow("5000 characters") << long_path << "/" + QString(5000, QLatin1Char('a')) + "/rating.txt";
    }

    void bad_pgn_paths_never_fail()
    {
        QFETCH(QString, pgn);
        QFETCH(QString, out);
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "pgn")->setText(pgn);
        QCOMPARE(field(w, "out_txt")->text(), out);
        QVERIFY(w._engines.isEmpty());
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("fr") << "fr"
                            << QStringList{"Ouvrir pgn ", "Ouvrir ordo exe ", "Ouvrir bayeselo exe ",
                                           "Sauvegarder résultat .txt "};
        QTest::newRow("en") << "en"
                            << QStringList{"Open pgn ", "Open ordo exe ", "Open bayeselo exe ", "Save result .txt "};
    }

    void placeholders()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, expected);
        WindowFixture fx(false);
        i18n::set_current_lang(lang);
        RereRIR &w = fx.make();
        QStringList shown;
        for (const char *key : {"pgn", "ordo", "bayeselo", "out_txt"})
            shown.append(field(w, key)->placeholderText());
        QCOMPARE(shown, expected);
    }

    void browse_dialogs()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "pgn")->setText(QStringLiteral("  /data/games/t.pgn "));
        fx.dialogs->file_answers = {QStringLiteral("/bin/ordo"), QString(), QStringLiteral("/tmp/r.txt")};
        w._file_rows.at(1).browse->click();
        w._file_rows.at(2).browse->click();  // cancelled
        w._file_rows.at(3).browse->click();
        QCOMPARE(fx.dialogs->file_asks.size(), 3);
        const auto &ordo = fx.dialogs->file_asks.at(0);
        QCOMPARE(ordo.kind, QStringLiteral("open"));
        QCOMPARE(ordo.title, QStringLiteral("PGN :"));
        QCOMPARE(ordo.filter, QStringLiteral("Exécutables (*.exe);;Tous (*.*)"));
        QCOMPARE(ordo.dir, QStringLiteral("/data/games"));
        QCOMPARE(field(w, "ordo")->text(), QStringLiteral("/bin/ordo"));
        QVERIFY(field(w, "bayeselo")->text().isEmpty());
        const auto &out = fx.dialogs->file_asks.at(2);
        QCOMPARE(out.kind, QStringLiteral("save"));
        QCOMPARE(out.title, QStringLiteral("Résultat .txt :"));
        QCOMPARE(out.filter, QStringLiteral("Texte (*.txt);;Tous (*.*)"));
        QCOMPARE(field(w, "out_txt")->text(), QStringLiteral("/tmp/r.txt"));
    }

    void browse_on_pgn_row_runs_detection()
    {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("ordo")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        fx.dialogs->file_answers = {dir.filePath(QStringLiteral("t.pgn"))};
        w._file_rows.at(0).browse->click();
        QCOMPARE(fx.dialogs->file_asks.at(0).filter, QStringLiteral("Fichiers PGN (*.pgn);;Tous (*.*)"));
        QVERIFY(fx.dialogs->file_asks.at(0).dir.isEmpty());
        QCOMPARE(field(w, "ordo")->text(), dir.filePath(QStringLiteral("ordo")));
    }
};

QTEST_MAIN(TestFilesPanel)
#include "test_files_panel.moc"
