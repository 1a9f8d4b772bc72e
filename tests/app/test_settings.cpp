#include "support/window_fixture.h"

#include "app/start_arguments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QSettings store()
{
    return QSettings(QLatin1String(ORG), QLatin1String(APP));
}

}  // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void first_start_with_empty_store()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        for (const char *key : {"pgn", "ordo", "bayeselo", "out_txt"})
            QVERIFY(w._fle.value(QLatin1String(key))->text().isEmpty());
        QCOMPARE(w._calc_mode, QStringLiteral("ordo"));
        QCOMPARE(w._bayes_anchor_combo->currentIndex(), 0);
        QCOMPARE(w.size(), QSize(900, 780));
        QCOMPARE(w.status->currentMessage(), i18n::tr("status_ready"));
        QCOMPARE(w.settings.organizationName(), QStringLiteral("Brevatte"));
        QCOMPARE(w.settings.applicationName(), QStringLiteral("Quorvel"));
        QCOMPARE(w.settings.format(), QSettings::NativeFormat);
        QVERIFY(w.settings.fileName().startsWith(fx.settings_dir.path()));
    }

    void close_saves_the_eight_keys()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("pgn")->setText(QStringLiteral(" /g/games.pgn "));
        w._fle.value("ordo")->setText(QStringLiteral("/bin/ordo"));
        w._fle.value("out_txt")->clear();
        w._on_mode_changed(1);
        w._bayes_anchor_elo->setText(QStringLiteral("abc"));
        w.close();
        QSettings s = store();
        QCOMPARE(s.value("file_pgn").toString(), QStringLiteral(" /g/games.pgn "));
        QCOMPARE(s.value("file_ordo").toString(), QStringLiteral("/bin/ordo"));
        QCOMPARE(s.value("file_bayeselo").toString(), QString());
        QVERIFY(s.contains("file_bayeselo"));
        QCOMPARE(s.value("file_out_txt").toString(), QString());
        QCOMPARE(s.value("calc_mode").toString(), QStringLiteral("bayeselo"));
        QCOMPARE(s.value("bayes_anchor_name").toString(), QString());
        QVERIFY(s.contains("bayes_anchor_name"));
        QCOMPARE(s.value("bayes_anchor_elo").toString(), QStringLiteral("abc"));
        QVERIFY(!s.value("geometry").toByteArray().isEmpty());
        // The ninth key holds the places of the borders between anchors, results and console.
        QVERIFY(!s.value("splitter").toByteArray().isEmpty());
        QCOMPARE(s.allKeys().size(), 9);
    }

    void no_engine_item_saved_empty_in_every_language_data()
    {
        QTest::addColumn<QString>("lang");
        for (const QString &code : i18n::language_codes())
            QTest::newRow(qPrintable(code)) << code;
    }

    void no_engine_item_saved_empty_in_every_language()
    {
        QFETCH(QString, lang);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("A")});
        w._set_lang(lang);
        w.close();
        QCOMPARE(store().value("bayes_anchor_name").toString(), QString());
    }

    void restore_order_detected_then_saved_paths()
    {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("ordo.exe")), "");
        WindowFixture fx(false);
        {
            QSettings s = store();
            s.setValue("file_pgn", dir.filePath(QStringLiteral("games.pgn")));
            s.setValue("file_ordo", QStringLiteral("/elsewhere/ordo"));
            s.setValue("file_out_txt", QString());
        }
        RereRIR &w = fx.make();
        QCOMPARE(w._fle.value("ordo")->text(), QStringLiteral("/elsewhere/ordo"));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Ordo détecté : ordo.exe"));
        QCOMPARE(w._fle.value("out_txt")->text(), dir.filePath(QStringLiteral("rating.txt")));
    }

    void restore_bayeselo_mode_and_anchor_from_output_file()
    {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("games.pgn")), "[White \"Alpha\"]\n[Black \"Beta\"]\n");
        write(dir.filePath(QStringLiteral("out.txt")), "   1 Gamma  : 10.0 1.0 2 50\n   2 Delta : 0.0 1.0 2 50\n");
        WindowFixture fx(false);
        {
            QSettings s = store();
            s.setValue("file_pgn", dir.filePath(QStringLiteral("games.pgn")));
            s.setValue("file_out_txt", dir.filePath(QStringLiteral("out.txt")));
            s.setValue("calc_mode", QStringLiteral("bayeselo"));
            s.setValue("bayes_anchor_name", QStringLiteral("Delta"));
            s.setValue("bayes_anchor_elo", QStringLiteral("3400"));
        }
        RereRIR &w = fx.make();
        QVERIFY(w._rb_bayeselo->isChecked());
        QCOMPARE(w._calc_mode, QStringLiteral("bayeselo"));
        QVERIFY(!w._grp_bayes_opts->isHidden());
        QVERIFY(!w._grp_anchors->isEnabled());
        QCOMPARE(w._engines, (QStringList{"Gamma", "Delta"}));
        QCOMPARE(w._bayes_anchor_combo->currentText(), QStringLiteral("Delta"));
        QCOMPARE(w._bayes_anchor_elo->text(), QStringLiteral("3400"));
    }

    void unknown_anchor_name_is_ignored()
    {
        WindowFixture fx(false);
        store().setValue("bayes_anchor_name", QStringLiteral("Nobody"));
        RereRIR &w = fx.make();
        QCOMPARE(w._bayes_anchor_combo->currentIndex(), 0);
    }

    void restart_is_french_with_white_advantage()
    {
        WindowFixture fx;
        fx->_set_lang(QStringLiteral("de"));
        fx->chk_white->setChecked(false);
        fx->close();
        fx.window.reset();
        // Nothing of the language is stored, so a new process starts in French.
        QSettings s = store();
        for (const QString &key : s.allKeys())
            QVERIFY2(!key.contains(QStringLiteral("lang")), qPrintable(key));
        i18n::set_current_lang(QStringLiteral("fr"));
        RereRIR &w = fx.make();
        QCOMPARE(w.windowTitle(), QStringLiteral("Quorvel  —  Kaldrewyn  —  Performances Elo Moteurs d'Échecs"));
        QVERIFY(w.chk_white->isChecked());
    }

    void geometry_round_trip()
    {
        WindowFixture fx;
        fx->resize(1000, 820);
        fx->close();
        fx.window.reset();
        RereRIR &w = fx.make();
        QCOMPARE(w.size(), QSize(1000, 820));
    }

    void pgn_argument_applies_after_the_restore()
    {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("saved.pgn")), "[White \"Saved\"]\n");
        write(dir.filePath(QStringLiteral("given.pgn")), "[White \"Given\"]\n[Black \"Other\"]\n");
        write(dir.filePath(QStringLiteral("ordo")), "");
        WindowFixture fx(false);
        store().setValue("file_pgn", dir.filePath(QStringLiteral("saved.pgn")));
        RereRIR &w = fx.make();
        QCOMPARE(w._engines, QStringList{"Saved"});
        apply_start_arguments(w, {QStringLiteral("quorvel"), dir.filePath(QStringLiteral("given.pgn"))});
        QCOMPARE(w._fle.value("pgn")->text(), dir.filePath(QStringLiteral("given.pgn")));
        QCOMPARE(w._engines, (QStringList{"Given", "Other"}));
        QCOMPARE(w._fle.value("ordo")->text(), dir.filePath(QStringLiteral("ordo")));
        apply_start_arguments(w, {QStringLiteral("quorvel")});
        QCOMPARE(w._fle.value("pgn")->text(), dir.filePath(QStringLiteral("given.pgn")));
    }

    void damaged_store_starts_sane()
    {
        WindowFixture fx(false);
        {
            QSettings s = store();
            s.setValue("file_pgn", 42);
            s.setValue("file_ordo", QStringList{"a", "b"});
            s.setValue("file_out_txt", QString(1 << 20, QLatin1Char('x')));
            s.setValue("calc_mode", QStringLiteral("xyz"));
            s.setValue("geometry", QByteArray("not a geometry"));
            s.setValue("bayes_anchor_elo", 7);
        }
        RereRIR &w = fx.make();
        QCOMPARE(w._fle.value("pgn")->text(), QStringLiteral("42"));
        // A line edit holds at most 32767 characters; the start of the text stays.
        QCOMPARE(w._fle.value("out_txt")->text(), QString(32767, QLatin1Char('x')));
        QCOMPARE(w._calc_mode, QStringLiteral("ordo"));
        QVERIFY(w._rb_ordo->isChecked());
        QCOMPARE(w.size(), QSize(900, 780));
        QCOMPARE(w._bayes_anchor_elo->text(), QStringLiteral("7"));
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
