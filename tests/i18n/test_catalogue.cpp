/*
 * Checks the translation tables and the functions that serve their texts. The first tests compare
 * the raw arrays and the hashed tables with the French one, which is the reference for keys,
 * placeholders, symbols and line breaks. The next ones go through the lookup: the current language
 * first, then French, then the key itself, with named values put in last. The current language is
 * shared by the whole process, so cleanup() sets it back to French after each test. The last test
 * switches it in one thread while another reads it.
 */
#include "i18n/catalogue.h"
#include "i18n/catalogue_data.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// A missing language yields an empty table, so the checks fail instead of crashing.
i18n::Table table(const QString &code)
{
    return i18n::LANGS().value(code);
}

// A view of one language's array as it is compiled in, before it is hashed. It owns nothing, and
// it still shows a key written twice, which a hash can't.
struct RawTable {
    const i18n::data::Entry *entries;
    std::size_t size;
};

// Codes are listed by hand here. A language added to language_codes() needs its own branch, or
// raw_tables_hold_distinct_keys() fails on the null entries.
RawTable rawTable(const QString &code)
{
    if (code == QLatin1String("fr"))
        return {i18n::data::fr, i18n::data::fr_size};
    if (code == QLatin1String("en"))
        return {i18n::data::en, i18n::data::en_size};
    if (code == QLatin1String("es"))
        return {i18n::data::es, i18n::data::es_size};
    if (code == QLatin1String("nl"))
        return {i18n::data::nl, i18n::data::nl_size};
    if (code == QLatin1String("de"))
        return {i18n::data::de, i18n::data::de_size};
    // Null entries tell an unknown code apart from a table that is merely empty.
    return {nullptr, 0};
}

// Gives the French text of a key for use as an expected value, so that a row need not repeat the
// wording.
QString fr(const char *key)
{
    return table(QStringLiteral("fr")).value(QString::fromUtf8(key));
}

// Collects the names between braces as a set, so neither their order nor their repetition counts:
// "{n} of {file}, {n}" gives n and file.
QSet<QString> placeholders(const QString &text)
{
    // The name can't hold a brace, so "{{n}}" yields n from the inner pair, and "{}" yields an
    // empty name.
    static const QRegularExpression re(QStringLiteral("\\{([^{}]*)\\}"));
    QSet<QString> names;
    for (auto it = re.globalMatch(text); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

// Alternating name, value: keeps the data tables free of custom meta-types.
Pairs pairs(const QStringList &flat)
{
    Pairs out;
    // The bound i + 1 < size keeps the second read inside the list; a last name without a value is
    // dropped.
    for (int i = 0; i + 1 < flat.size(); i += 2)
        out.append({flat.at(i), flat.at(i + 1)});
    return out;
}

// Gives a test one row per catalogue language, named after its code. Tests that use it cover a new
// language without any edit.
void addLanguageColumn()
{
    QTest::addColumn<QString>("lang");
    for (const QString &code : i18n::language_codes())
        QTest::newRow(qPrintable(code)) << code;
}

}  // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Has to stay the first test: slots run in the order of their declaration, and this one checks
    // the language before any test has set it.
    void starts_in_french();
    void cleanup();

    void languages_in_catalogue_order();
    void raw_tables_hold_distinct_keys_data();
    void raw_tables_hold_distinct_keys();
    void every_table_holds_the_french_keys_data();
    void every_table_holds_the_french_keys();
    void french_placeholders_follow_their_keys();
    void placeholders_match_french_data();
    void placeholders_match_french();
    void no_brace_outside_placeholders_data();
    void no_brace_outside_placeholders();
    void symbols_blanks_and_line_breaks_match_french_data();
    void symbols_blanks_and_line_breaks_match_french();
    void path_labels_end_with_blank_colon_data();
    void path_labels_end_with_blank_colon();
    void translations_differ_from_english_data();
    void translations_differ_from_english();
    void exact_texts_data();
    void exact_texts();

    void each_language_serves_its_own_table_data();
    void each_language_serves_its_own_table();
    void unknown_language_gives_french_data();
    void unknown_language_gives_french();
    void unknown_key_comes_back_as_itself_data();
    void unknown_key_comes_back_as_itself();
    void missing_key_falls_back_to_french();

    void lookup_substitution_data();
    void lookup_substitution();
    void named_values_of_every_kind();
    void substitute_edge_cases_data();
    void substitute_edge_cases();

    void language_read_from_another_thread_is_never_torn();
};

void TestCatalogue::starts_in_french()
{
    QCOMPARE(i18n::current_lang(), QStringLiteral("fr"));
    // No language has been set so far, so this text shows the default that tr() works with.
    QCOMPARE(i18n::tr(QStringLiteral("status_cleared")), QString::fromUtf8("Effacé."));
}

// Qt Test calls this after each test, and after each data row, even when a check has failed. Tests
// such as named_values_of_every_kind() count on starting in French.
void TestCatalogue::cleanup()
{
    i18n::set_current_lang(QStringLiteral("fr"));
}

void TestCatalogue::languages_in_catalogue_order()
{
    // The comparison covers the order as well as the codes.
    QCOMPARE(i18n::language_codes(),
             QStringList({"fr", "en", "es", "nl", "de"}));
    // Five tables, with each of the five codes among them, leaves no room for a table that
    // language_codes() doesn't name.
    QCOMPARE(i18n::LANGS().size(), 5);
    for (const QString &code : i18n::language_codes())
        QVERIFY2(i18n::LANGS().contains(code), qPrintable(code));
}

void TestCatalogue::raw_tables_hold_distinct_keys_data()
{
    addLanguageColumn();
}

// A key written twice would silently shadow its first text once hashed.
void TestCatalogue::raw_tables_hold_distinct_keys()
{
    QFETCH(QString, lang);
    const RawTable raw = rawTable(lang);
    QVERIFY(raw.entries != nullptr);
    QSet<QString> keys;
    // Walks the array and not the hashed table, where the second text of a key would already have
    // replaced the first.
    for (std::size_t i = 0; i < raw.size; ++i) {
        const QString key = QString::fromUtf8(raw.entries[i].key);
        QVERIFY2(!keys.contains(key), qPrintable("duplicate key " + key));
        keys.insert(key);
    }
    // The French table is the reference: every other one holds its keys,
    // each once, and no other.
    const RawTable french = rawTable(QStringLiteral("fr"));
    // An empty reference would make the comparison below meaningless.
    QVERIFY(french.size > 0);
    QSet<QString> french_keys;
    for (std::size_t i = 0; i < french.size; ++i)
        french_keys.insert(QString::fromUtf8(french.entries[i].key));
    QCOMPARE(keys, french_keys);
    // Sets hide repetition, so the sizes are compared too: a key doubled in the French array would
    // make its size differ from that of another language.
    QCOMPARE(raw.size, french.size);
}

void TestCatalogue::every_table_holds_the_french_keys_data()
{
    addLanguageColumn();
}

void TestCatalogue::every_table_holds_the_french_keys()
{
    QFETCH(QString, lang);
    const QStringList frKeys = table("fr").keys();
    QVERIFY(!frKeys.isEmpty());
    QSet<QString> expected(frKeys.cbegin(), frKeys.cend());
    // The list is kept in a variable because cbegin() and cend() must come from the same list, and
    // each call of keys() builds a new one.
    const QStringList keys = table(lang).keys();
    QSet<QString> actual(keys.cbegin(), keys.cend());
    QCOMPARE(actual, expected);

    // Lower-case words joined by single underscores: "status_calc_time" passes, while
    // "status__time", "_status" and "status2" don't.
    static const QRegularExpression keyShape(QStringLiteral("^[a-z]+(_[a-z]+)*$"));
    for (const QString &key : keys) {
        QVERIFY2(keyShape.match(key).hasMatch(), qPrintable(key));
        // An empty text would reach the window as a blank label, since the key itself is found.
        QVERIFY2(!table(lang).value(key).isEmpty(), qPrintable(key));
    }
}

void TestCatalogue::french_placeholders_follow_their_keys()
{
    // Written from placeholder to keys, so that adding a placeholder to a text means adding its
    // key to one line. The names n, names, path and name come back in the later hashes, as a QHash
    // keeps one value per key and a second line here would replace the first.
    const QHash<QString, QStringList> carriers{
        {"n", {"status_engines", "status_available", "status_done", "status_anc_loaded",
               "status_anc_saved", "status_res_loaded", "lbl_games_read", "lbl_classified_score",
               "lbl_classified_sim", "lbl_classified_margins", "lbl_classified_model", "lbl_classified_pending",
               "lbl_previous", "err_ordo_group", "err_ordo_more_groups", "err_ordo_groups_found", "lbl_other_event",
               "acc_anchor", "acc_anchor_elo", "acc_anchor_engine"}},
        {"time", {"status_calc_time", "status_calc_bayes_time", "status_calc_sim_time", "status_calc_bayes_phase"}},
        {"phase", {"status_calc_bayes_phase"}},
        {"done", {"status_calc_sim_time"}},
        {"total", {"status_calc_sim_time"}},
        {"played", {"lbl_other_event"}},
        {"name", {"status_ordo_det", "status_anc_added", "ctx_add_anchor", "tip_cross_cell", "tip_cross_total",
                  "tip_los_cell", "tip_los_next", "tip_los_unknown", "dlg_found_calc_d", "dlg_anchor_elo_d",
                  "csv_cross_points", "csv_cross_games"}},
        {"slot", {"dlg_anchor_elo_d"}},
        {"line", {"err_anchors_line_elo"}},
        {"other", {"tip_cross_cell", "tip_los_cell"}},
        {"wins", {"tip_cross_cell", "tip_cross_total"}},
        {"draws", {"tip_cross_cell", "tip_cross_total"}},
        {"losses", {"tip_cross_cell", "tip_cross_total"}},
        {"p", {"tip_los_cell", "tip_los_next"}},
        {"skipped", {"lbl_games_read"}},
        {"file", {"status_anc_loaded", "status_anc_saved", "status_res_loaded", "status_res_saved",
                  "dlg_load_empty_d", "status_following", "status_follow_lost"}},
        {"code", {"err_ordo_code", "console_ordo_exit"}},
        {"text", {"dlg_bayes_elo_d", "dlg_anchor_elo_d", "err_anchors_line_elo"}},
        {"path", {"err_ordo_missing", "dlg_ordo_notfound_d", "err_bayes_missing", "dlg_bayes_notfound_d",
                  "status_ordo_bundled", "status_bayes_bundled", "dlg_out_is_folder_d", "dlg_out_is_pgn_d",
                  "dlg_out_is_calc_d", "dlg_out_is_tmp_d", "dlg_found_calc_d", "status_ordo_user",
                  "status_bayes_user", "dlg_out_not_list_d", "dlg_out_not_csv_d", "err_not_regular_file",
                  "dlg_out_is_cfs_d"}},
        {"msg", {"status_error"}},
        {"names", {"err_ordo_group", "dlg_anchor_ordo_d", "tip_left"}},
        {"seconds", {"tip_follow"}},
        {"reason", {"err_ordo_reason"}},
        {"elo", {"status_anc_added"}},
    };
    // Several PGNs, aliases and the engines picked.
    const QHash<QString, QStringList> games_carriers{
        {"n", {"lbl_pgn_files"}},
        {"names", {"lbl_pgn_files", "tip_engines_excluded", "tip_engines_included"}},
        {"path", {"dlg_no_pgn_in_folder_d"}},
        {"name", {"dlg_same_engine_d"}},
        {"alias", {"status_alias_added"}},
        {"main", {"status_alias_added"}},
    };
    // Why BayesElo's command is not copied.
    const QHash<QString, QStringList> bayes_copy_carriers{
        {"why", {"dlg_bayes_copy_refused_d"}},
        {"path", {"bayes_copy_why_aliases"}},
        {"names", {"bayes_copy_why_picked"}},
        {"n", {"bayes_copy_why_min"}},
    };
    // The three hashes are turned round into key to placeholders. status_calc_sim_time, for
    // example, is listed under time, done and total and ends up with these three names.
    QHash<QString, QSet<QString>> expected;
    for (const QHash<QString, QStringList> *hash : {&carriers, &games_carriers, &bayes_copy_carriers})
        for (auto it = hash->cbegin(); it != hash->cend(); ++it)
            for (const QString &key : it.value())
                expected[key].insert(it.key());

    // Binding to a const reference keeps the returned table alive to the end of the function, so
    // its iterators stay valid in the loop.
    const i18n::Table &t = table("fr");
    // A key that no carrier lists gives an empty set here, so a placeholder that turns up in an
    // undeclared text fails too.
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        QVERIFY2(placeholders(it.value()) == expected.value(it.key()), qPrintable(it.key()));
}

void TestCatalogue::placeholders_match_french_data()
{
    addLanguageColumn();
}

void TestCatalogue::placeholders_match_french()
{
    QFETCH(QString, lang);
    const i18n::Table &t = table(lang);
    // Sets are compared, so a translation may put its placeholders in another order, but it can't
    // drop, rename or add one.
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        QVERIFY2(placeholders(it.value()) == placeholders(table("fr").value(it.key())),
                 qPrintable(it.key() + ": " + it.value()));
}

void TestCatalogue::no_brace_outside_placeholders_data()
{
    addLanguageColumn();
}

void TestCatalogue::no_brace_outside_placeholders()
{
    QFETCH(QString, lang);
    // Stricter than placeholders(): only lower-case names count. "{N}" or "{ n }" isn't removed
    // below, and its braces make the check fail.
    static const QRegularExpression placeholder(QStringLiteral("\\{[a-z]+\\}"));
    const i18n::Table &t = table(lang);
    for (auto it = t.cbegin(); it != t.cend(); ++it) {
        QString rest = it.value();
        // With the well-formed placeholders gone, a brace that is left belongs to a broken one.
        rest.remove(placeholder);
        QVERIFY2(!rest.contains(QLatin1Char('{')) && !rest.contains(QLatin1Char('}')),
                 qPrintable(it.key() + ": " + it.value()));
    }
}

void TestCatalogue::symbols_blanks_and_line_breaks_match_french_data()
{
    addLanguageColumn();
}

void TestCatalogue::symbols_blanks_and_line_breaks_match_french()
{
    QFETCH(QString, lang);
    // The marks are split at single blanks, so the doubled blank can't be one of them and is added
    // apart, together with the line break.
    const QStringList marks =
        QString::fromUtf8("♟ 📂 ✕ ⚙ 💾 🗑 📋 ✅ ⚠ ● « » — → · ± σ √ − …").split(QLatin1Char(' '))
        + QStringList{QStringLiteral("  "), QStringLiteral("\n")};
    const i18n::Table &t = table(lang);
    for (auto it = t.cbegin(); it != t.cend(); ++it) {
        const QString french = table("fr").value(it.key());
        // Numbers of occurrences are compared, not positions, which leaves a translation free to
        // move a symbol within its sentence.
        for (const QString &mark : marks)
            QVERIFY2(it.value().count(mark) == french.count(mark),
                     qPrintable(it.key() + ": " + it.value() + " [" + mark + "]"));
        // A blank at either end is easily lost or doubled when texts are joined, and it can't be
        // seen in a table.
        QVERIFY2(it.value() == it.value().trimmed(), qPrintable(it.key()));
    }
}

void TestCatalogue::path_labels_end_with_blank_colon_data()
{
    addLanguageColumn();
}

// The file fields' placeholders are built from these labels with the colon cut off.
void TestCatalogue::path_labels_end_with_blank_colon()
{
    QFETCH(QString, lang);
    // The window removes the colon and puts the rest in lower case. With a single colon, placed
    // last, removing it cuts the end and nothing in the middle.
    for (const char *key : {"lbl_pgn", "lbl_ordo", "lbl_bayeselo_exe", "lbl_result"}) {
        const QString label = table(lang).value(QString::fromUtf8(key));
        QVERIFY2(label.endsWith(QStringLiteral(" :")), qPrintable(label));
        QVERIFY2(!label.startsWith(QLatin1Char(':')), qPrintable(label));
        QCOMPARE(label.count(QLatin1Char(':')), 1);
    }
}

void TestCatalogue::translations_differ_from_english_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("sameAsEnglish");
    // Names and short terms that are the same in all the languages compared here. Each row then
    // adds the words its own language happens to share with English.
    const QStringList shared{"lbl_pgn", "lbl_ordo", "lbl_bayeselo_exe", "lbl_elo",
                             "mode_badge_ordo", "mode_badge_bayes", "col_move_elo"};
    QTest::newRow("es") << QStringLiteral("es") << (shared + QStringList{"status_error", "col_total"});
    QTest::newRow("nl") << QStringLiteral("nl") << (shared + QStringList{"col_error_none"});
    QTest::newRow("de") << QStringLiteral("de") << shared;
}

// Catches an English text left in place of a translation.
void TestCatalogue::translations_differ_from_english()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, sameAsEnglish);
    const i18n::Table &t = table(lang);
    for (auto it = t.cbegin(); it != t.cend(); ++it) {
        const bool same = it.value() == table("en").value(it.key());
        // Works both ways: a text equal to English must be listed, and a listed key whose text has
        // since changed fails until it is taken off the list.
        QVERIFY2(same == sameAsEnglish.contains(it.key()), qPrintable(it.key() + ": " + it.value()));
    }
}

void TestCatalogue::exact_texts_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fr window_title keeps its doubled blanks")
        << "fr" << "window_title"
        << QString::fromUtf8("Quorvel  —  Kaldrewyn  —  Performances Elo Moteurs d'Échecs");
    QTest::newRow("en window_title keeps its doubled blanks")
        << "en" << "window_title"
        << QString::fromUtf8("Quorvel  —  Kaldrewyn  —  Chess Engine Elo Performances");
    QTest::newRow("fr status_ready")
        << "fr" << "status_ready"
        << QString::fromUtf8("Prêt.  Sélectionnez PGN + Ordo, configurez les ancres, puis Calculer.");
    QTest::newRow("en status_ready")
        << "en" << "status_ready"
        << QString::fromUtf8("Ready.  Select PGN + Ordo, configure anchors, then Calculate.");
    QTest::newRow("fr dlg_bayes_elo_d has its line break")
        << "fr" << "dlg_bayes_elo_d"
        << QString::fromUtf8("L'Elo de l'ancre BayesElo « {text} » n'est pas un nombre.\n"
                             "Saisissez un Elo, par exemple 3500.");
    QTest::newRow("en dlg_bayes_elo_d has its line break")
        << "en" << "dlg_bayes_elo_d"
        << QString::fromUtf8("The BayesElo anchor Elo « {text} » is not a number.\n"
                             "Enter an Elo, for example 3500.");
    QTest::newRow("fr lbl_classified_model")
        << "fr" << "lbl_classified_model"
        << QString::fromUtf8("{n} moteurs classés  ·  ± = borne à 95 % du modèle, sans simulations (covariance aux Elo d'Ordo)");
    QTest::newRow("fr col_error_sim") << "fr" << "col_error_sim" << QString::fromUtf8("± 95 % · simulations");
    QTest::newRow("de err_bayes_missing")
        << "de" << "err_bayes_missing"
        << QString::fromUtf8("BayesElo nicht gefunden: {path}\nPfad unter « BayesElo exe » prüfen.");
    QTest::newRow("fr status_stopped") << "fr" << "status_stopped" << QStringLiteral("Calcul interrompu");
    QTest::newRow("fr acc_anchor") << "fr" << "acc_anchor" << QStringLiteral("Ancre {n}");
    QTest::newRow("fr acc_anchor_elo") << "fr" << "acc_anchor_elo" << QStringLiteral("Elo de l'ancre {n}");
}

void TestCatalogue::exact_texts()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Set without being put back here; cleanup() does so even when the comparison fails.
    i18n::set_current_lang(lang);
    QCOMPARE(i18n::tr(key), expected);
}

void TestCatalogue::each_language_serves_its_own_table_data()
{
    addLanguageColumn();
}

void TestCatalogue::each_language_serves_its_own_table()
{
    QFETCH(QString, lang);
    i18n::set_current_lang(lang);
    QCOMPARE(i18n::current_lang(), lang);
    const i18n::Table &t = table(lang);
    // Called without named values, tr() leaves the placeholders in, so the result can be compared
    // with the table's text as it stands.
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        QCOMPARE(i18n::tr(it.key()), it.value());
}

void TestCatalogue::unknown_language_gives_french_data()
{
    // A code has to match exactly. "EN" isn't folded to "en", nor is "de-AT" shortened to "de";
    // both end in French.
    QTest::addColumn<QString>("code");
    QTest::newRow("code of no catalogue language") << "pt";
    QTest::newRow("empty code") << "";
    QTest::newRow("codes match case-sensitively") << "EN";
    QTest::newRow("regional variant") << "de-AT";
    QTest::newRow("code longer than eight characters") << "english-uk";
}

void TestCatalogue::unknown_language_gives_french()
{
    QFETCH(QString, code);
    i18n::set_current_lang(code);
    const i18n::Table &t = table("fr");
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        QCOMPARE(i18n::tr(it.key()), it.value());
    // Substitution works on the French text taken as a fallback just as on a text of the chosen
    // language.
    QCOMPARE(i18n::tr(QStringLiteral("status_engines"), {{"n", 4}}),
             QString::fromUtf8("4 moteur(s) chargé(s) depuis le PGN."));
}

void TestCatalogue::unknown_key_comes_back_as_itself_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("no named value") << "fr" << "btn_missing" << QStringList{};
    QTest::newRow("with named values") << "fr" << "status_missing" << QStringList{"n", "3", "file", "a.txt"};
    QTest::newRow("in another language") << "nl" << "dlg_nothing_d" << QStringList{"path", "/x"};
    QTest::newRow("in an unknown language") << "xx" << "lbl_nothing" << QStringList{};
    QTest::newRow("empty key") << "en" << "" << QStringList{"n", "1"};
}

void TestCatalogue::unknown_key_comes_back_as_itself()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    QFETCH(QStringList, named);
    i18n::set_current_lang(lang);
    // The values go through tr_list(), which takes a ready list of string pairs, whereas tr() is
    // given its values in braces. With no text found, the key comes back unchanged.
    QCOMPARE(i18n::tr_list(key, pairs(named)), key);
}

void TestCatalogue::missing_key_falls_back_to_french()
{
    // Small tables are handed to lookup() because the real ones all hold the same keys and can't
    // show a gap. Here English lacks only_fr, so that key has to come from French.
    const QHash<QString, i18n::Table> langs{
        {QStringLiteral("fr"), {{"only_fr", "texte"}, {"both", "les deux"}}},
        {QStringLiteral("en"), {{"both", "both"}}},
    };
    QCOMPARE(i18n::lookup(langs, QStringLiteral("en"), QStringLiteral("both")), QStringLiteral("both"));
    QCOMPARE(i18n::lookup(langs, QStringLiteral("en"), QStringLiteral("only_fr")), QStringLiteral("texte"));
    // An unknown language skips straight to French, even for a key that English has.
    QCOMPARE(i18n::lookup(langs, QStringLiteral("xx"), QStringLiteral("both")), QStringLiteral("les deux"));
    QCOMPARE(i18n::lookup(langs, QStringLiteral("en"), QStringLiteral("nowhere")), QStringLiteral("nowhere"));
}

void TestCatalogue::lookup_substitution_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no named value leaves the placeholder")
        << "fr" << "status_engines" << QStringList{}
        << QString::fromUtf8("{n} moteur(s) chargé(s) depuis le PGN.");
    QTest::newRow("count put in")
        << "fr" << "status_engines" << QStringList{"n", "12"}
        << QString::fromUtf8("12 moteur(s) chargé(s) depuis le PGN.");
    // The braces of the value are kept as text: neither {name} nor {n} in it is taken for a
    // placeholder.
    QTest::newRow("braces inside a value stay")
        << "fr" << "ctx_add_anchor" << QStringList{"name", "Bot {name} {n}"}
        << QString::fromUtf8("♟ Ajouter « Bot {name} {n} » comme ancre");
    QTest::newRow("negative exit code keeps its sign")
        << "en" << "err_ordo_code" << QStringList{"code", "-1073741819"}
        << QString::fromUtf8("Ordo returned code -1073741819");
    // Expected is the table's own text, as this row is about the values being ignored and not
    // about the wording.
    QTest::newRow("unused named values are ignored")
        << "fr" << "status_ready" << QStringList{"n", "5", "file", "x"}
        << fr("status_ready");
    QTest::newRow("status_res_loaded keeps two blanks before the dash")
        << "fr" << "status_res_loaded" << QStringList{"file", "rating.txt", "n", "7"}
        << QString::fromUtf8("Résultat chargé : rating.txt  — 7 moteurs.");
    // n is given as 2, yet the {n} that came in with the file name stays as it is.
    QTest::newRow("value naming another placeholder is not filled again")
        << "en" << "status_anc_loaded" << QStringList{"n", "2", "file", "{n}.csv"}
        << QString::fromUtf8("2 anchor(s) loaded from {n}.csv.");
    // The values are matched by name, so the order in which they are listed has no bearing on the
    // result.
    QTest::newRow("placeholders in another order than French")
        << "de" << "status_anc_added" << QStringList{"elo", "2850", "name", "Stockfish 16"}
        << QString::fromUtf8("« Stockfish 16 » als Elo-Anker 2850 hinzugefügt.");
    QTest::newRow("path value with backslashes and a line break")
        << "es" << "dlg_ordo_notfound_d" << QStringList{"path", "C:\\Ordo\\ordo.exe"}
        << QString::fromUtf8("Archivo no encontrado:\nC:\\Ordo\\ordo.exe");
}

void TestCatalogue::lookup_substitution()
{
    QFETCH(QString, lang);
    QFETCH(QString, key);
    QFETCH(QStringList, named);
    QFETCH(QString, expected);
    i18n::set_current_lang(lang);
    QCOMPARE(i18n::tr_list(key, pairs(named)), expected);
}

void TestCatalogue::named_values_of_every_kind()
{
    // The calls pass an int, a long long, a QString, a long and a plain literal in turn.
    // -5000000000 doesn't fit in 32 bits and would come out as another number if it were narrowed
    // to an int.
    QCOMPARE(i18n::tr(QStringLiteral("err_ordo_code"), {{"code", -2}}),
             QString::fromUtf8("Ordo a retourné le code -2"));
    QCOMPARE(i18n::tr(QStringLiteral("err_ordo_code"), {{"code", -5000000000LL}}),
             QString::fromUtf8("Ordo a retourné le code -5000000000"));
    QCOMPARE(i18n::tr(QStringLiteral("status_anc_added"),
                      {{"name", QStringLiteral("Ethereal {x}")}, {"elo", 3100L}}),
             QString::fromUtf8("« Ethereal {x} » ajouté comme ancre Elo 3100."));
    QCOMPARE(i18n::tr(QStringLiteral("status_error"), {{"msg", "échec"}}),
             QString::fromUtf8("Erreur : échec"));

    // Zero is a value like any other and is printed as 0, not taken for a missing one.
    i18n::set_current_lang(QStringLiteral("nl"));
    QCOMPARE(i18n::tr(QStringLiteral("status_done"), {{"n", 0}}),
             QString::fromUtf8("✅  Berekening voltooid — 0 programma('s) gerangschikt."));
}

void TestCatalogue::substitute_edge_cases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every occurrence replaced") << "{n}/{n}" << QStringList{"n", "3"} << "3/3";
    QTest::newRow("unnamed placeholder stays") << "{m} {n}" << QStringList{"n", "3"} << "{m} 3";
    // Only the inner pair is a placeholder; the outer braces stay, giving "{3}".
    QTest::newRow("doubled braces around a placeholder") << "{{n}}" << QStringList{"n", "3"} << "{3}";
    // The lone brace doesn't pair up with the closing one further on, so the real placeholder
    // after it is still filled.
    QTest::newRow("lone opening brace") << "a { b {n}" << QStringList{"n", "3"} << "a { b 3";
    QTest::newRow("unclosed placeholder") << "x {n" << QStringList{"n", "3"} << "x {n";
    QTest::newRow("closing brace first") << "} {n} {" << QStringList{"n", "3"} << "} 3 {";
    QTest::newRow("empty braces") << "{}" << QStringList{"n", "3"} << "{}";
    // An empty value removes the placeholder, unlike a name that isn't given, which leaves it in
    // place.
    QTest::newRow("empty value") << "[{n}]" << QStringList{"n", ""} << "[]";
    QTest::newRow("names are case-sensitive") << "{N} {n}" << QStringList{"n", "3"} << "{N} 3";
    QTest::newRow("value holding its own placeholder") << "{n}!" << QStringList{"n", "{n}"} << "{n}!";
    // The literals are read as UTF-8, so the quotes, the arrow and the accented letter arrive as
    // single characters.
    QTest::newRow("non-ASCII around placeholders") << "« {name} » →" << QStringList{"name", "Ñ"}
                                                   << "« Ñ » →";
}

void TestCatalogue::substitute_edge_cases()
{
    QFETCH(QString, text);
    QFETCH(QStringList, named);
    QFETCH(QString, expected);
    QCOMPARE(i18n::substitute(text, pairs(named)), expected);
}

void TestCatalogue::language_read_from_another_thread_is_never_torn()
{
    // xx belongs to the codes that may be read back but has no table. Its text is the French one,
    // so readyTexts needs nothing more for it.
    const QStringList written{"fr", "en", "es", "nl", "de", "xx"};
    const QSet<QString> codes(written.cbegin(), written.cend());
    QSet<QString> readyTexts;
    for (const QString &code : i18n::language_codes())
        readyTexts.insert(table(code).value(QStringLiteral("status_ready")));

    // Both threads touch these three, hence the atomics; a plain flag might never be seen to
    // change by the reader.
    std::atomic<bool> stop{false};
    std::atomic<long> reads{0};
    std::atomic<long> wrong{0};
    QString firstWrong;  // written by the reader only, read after join

    std::thread reader([&] {
        while (!stop.load()) {
            const QString code = i18n::current_lang();
            const QString text = i18n::tr(QStringLiteral("status_ready"));
            // The language can change between the two calls above, so code and text need not
            // belong together. Each is checked only for being one of the whole, known values.
            if (!codes.contains(code) || !readyTexts.contains(text)) {
                // fetch_add() gives the count before the addition, so just the first wrong read is
                // written down.
                if (wrong.fetch_add(1) == 0)
                    firstWrong = code + " / " + text;
            }
            reads.fetch_add(1);
        }
    });

    // Keep switching until the reader has had plenty of reads overlapping the writes.
    // Every code is a fresh copy, so a holder that shared the caller's string
    // would free memory under the reader's feet.
    long writes = 0;
    // Both minimums have to be met: 100000 writes may be over before the reader has even started,
    // so the loop goes on until it has made 20000 reads.
    while (writes < 100000 || reads.load() < 20000) {
        const QString &code = written.at(int(writes % written.size()));
        // Building from pointer and length copies the characters, whereas copying the QString
        // would only share them with the list.
        i18n::set_current_lang(QString(code.constData(), code.size()));
        ++writes;
    }
    // Must come before join(), which would otherwise wait forever for the reader's loop.
    stop.store(true);
    reader.join();

    // Checked only once the thread is joined: a failing QVERIFY2 returns, and destroying a thread
    // that is still joinable ends the program.
    QVERIFY2(wrong.load() == 0, qPrintable(firstWrong));
    QVERIFY(reads.load() >= 20000);
}

// These tests need no widgets, so an application object without a GUI is enough and no display is
// required.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
