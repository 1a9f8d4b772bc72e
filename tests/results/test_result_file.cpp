// Which files a run may write its rating list over: empty ones and the lists
// calculators write, never saved results, Ordo's CSV or any other text.
#include "i18n/catalogue.h"
#include "results/rating_list.h"
#include "results/result_file.h"
#include "results/results_export.h"
#include "results/table_headers.h"
#include "support/files.h"
#include "text/scan.h"

#include <QTest>

namespace {

// Cells as the table shows them. One error is symmetric and one is not, and the second name
// contains a colon, the character that separates names from figures in a rating list, so a
// careless conversion would lose or cut that row.
const QList<QStringList> SAVED_ROWS{
    {"1", "rofChade 2.321", "2363.5", "±65.7", "16.5", "28", "59%"},
    {"2", "Komodo: Dragon 3.2", "2300.0", "+83 / −81", "9.0", "28", "32%"},
};

// i18n::tr() follows the current language, which the whole program shares. It is switched for the
// lookup and put back, so that the other tests are not affected. The bare ± names no error source.
QStringList headers(const char *lang)
{
    const QString kept = i18n::current_lang();
    i18n::set_current_lang(QLatin1String(lang));
    const QStringList h{"#", i18n::tr("col_engine"), "Elo", "±", i18n::tr("col_points"), i18n::tr("col_games"), "%"};
    i18n::set_current_lang(kept);
    return h;
}

// Built by the program's own writer, so the recognition is tested against what is really saved,
// whatever the language.
QString saved_csv(const char *lang)
{
    return QString::fromUtf8(results_csv(headers(lang), SAVED_ROWS));
}

QString saved_text(const char *lang)
{
    return QString::fromUtf8(results_text_table(headers(lang), SAVED_ROWS));
}

}  // namespace

// Three steps are tested together: result_file_form() tells a text by its header,
// result_file_as_rating_list() turns it into rating list text, and parse_rating_list() reads the
// rows from that. is_calculator_rating_list() decides on overwriting.
class TestResultFile : public QObject
{
    Q_OBJECT

private slots:
    // The error column's header names its source, in any language, and is
    // wider than its column in the text form: both forms are still told, and
    // the source read back.
    void error_source_in_the_header_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("csv");
        // Three languages, four sources and two forms make 24 rows. The enum values travel as int,
        // which Qt Test can store and print without registering a type.
        for (const char *lang : {"fr", "de", "nl"}) {
            for (ErrorSource source : {ErrorSource::None, ErrorSource::Simulation, ErrorSource::Margins,
                                       ErrorSource::Model}) {
                for (bool csv : {true, false})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(lang).arg(int(source)).arg(csv ? "CSV" : "text")))
                        << QString::fromLatin1(lang) << int(source) << csv;
            }
        }
    }

    void error_source_in_the_header()
    {
        QFETCH(QString, lang);
        QFETCH(int, source);
        QFETCH(bool, csv);
        const QString kept = i18n::current_lang();
        i18n::set_current_lang(lang);
        const QStringList h = results_table_headers(ErrorSource(source));
        // The language is put back before the text is read, so the reader has to know the header
        // by itself and cannot lean on the current language.
        i18n::set_current_lang(kept);
        const QString text = QString::fromUtf8(csv ? results_csv(h, SAVED_ROWS) : results_text_table(h, SAVED_ROWS));
        QCOMPARE(int(result_file_form(text)), int(csv ? ResultFileForm::SavedCsv : ResultFileForm::SavedText));
        const std::optional<ErrorSource> read = saved_error_source(text);
        // None leaves the header without a source, so nothing may be read back; the other three
        // must return as they were written.
        QCOMPARE(read.has_value(), source != int(ErrorSource::None));
        if (read)
            QCOMPARE(int(*read), source);
        QCOMPARE(parse_rating_list(result_file_as_rating_list(text)).size(), 2);
    }

    // An error column is not enough to name a source: Ordo's simulated list has one, and still
    // nothing is returned.
    void no_source_named_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("the plain ± of earlier files") << saved_csv("fr");
        QTest::newRow("earlier text form") << saved_text("en");
        QTest::newRow("Ordo's list") << fixture_text("ordo-rating-sim.txt");
        QTest::newRow("Ordo's CSV") << fixture_text("ordo-rating-sim.csv");
    }

    void no_source_named()
    {
        QFETCH(QString, text);
        QVERIFY(!saved_error_source(text));
    }

    void forms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("form");
        QTest::newRow("Ordo's CSV") << fixture_text("ordo-rating.csv") << int(ResultFileForm::OrdoCsv);
        QTest::newRow("Ordo's CSV, anchored") << fixture_text("ordo-rating-sim-anchored.csv")
                                              << int(ResultFileForm::OrdoCsv);
        QTest::newRow("saved CSV, French") << saved_csv("fr") << int(ResultFileForm::SavedCsv);
        // A byte-order mark in front of the header must not hide the form.
        QTest::newRow("saved CSV, German, byte-order mark")
            << QStringLiteral("\uFEFF") + saved_csv("de") << int(ResultFileForm::SavedCsv);
        QTest::newRow("saved text, Dutch") << saved_text("nl") << int(ResultFileForm::SavedText);
        // Other is the answer for whatever lacks one of the three known headers, so a real rating
        // list and an empty text share it.
        QTest::newRow("Ordo's list") << fixture_text("ordo-rating.txt") << int(ResultFileForm::Other);
        QTest::newRow("empty") << QString() << int(ResultFileForm::Other);
    }

    void forms()
    {
        QFETCH(QString, text);
        QFETCH(int, form);
        QCOMPARE(int(result_file_form(text)), form);
    }

    void calculator_rating_lists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("calculator");
        QTest::newRow("empty") << QString() << true;
        // White space alone counts as empty, whether spaces, tabs or line ends.
        QTest::newRow("blank lines only") << QStringLiteral("\n  \r\n\t\n") << true;
        QTest::newRow("Ordo's list") << fixture_text("ordo-rating.txt") << true;
        QTest::newRow("Ordo's list, ERROR column") << fixture_text("ordo-rating-sim.txt") << true;
        QTest::newRow("Ordo's list, anchor's ERROR ----") << fixture_text("ordo-rating-sim-anchored.txt") << true;
        QTest::newRow("Ordo's list, two anchors") << fixture_text("ordo-rating-sim-2anchors.txt") << true;
        // What the reader may not take as a row is still Ordo's list.
        QTest::newRow("every row an anchor")
            << QStringLiteral("\n   # PLAYER           :  RATING  ERROR  POINTS  PLAYED   (%)\n"
                              "   1 Alpha            :  3500.0   ----    15.0      28    54\n"
                              "   2 Beta             :  3400.0   ----    13.0      28    46\n")
            << true;
        // A header without rows is accepted here, and rows without a header further down: either
        // one is enough.
        QTest::newRow("Ordo's list without a row")
            << QStringLiteral("\n   # PLAYER  :  RATING  POINTS  PLAYED   (%)\n\nWhite advantage = 0.00\n") << true;
        // A list converted from BayesElo has two margins, 20 and 25, in place of one error, and
        // must pass like Ordo's own.
        QTest::newRow("BayesElo's converted list")
            << write_rating_list({{1, QStringLiteral("Alpha"), 3100.0, 3.0, 4, 75, 20.0, 25.0}}, ErrorSource::Margins)
            << true;
        QTest::newRow("rows without a header") << QStringLiteral("   1 Alpha : 3100.0 3.0 4 75\n") << true;

        QTest::newRow("Ordo's CSV") << fixture_text("ordo-rating.csv") << false;
        QTest::newRow("Ordo's CSV, anchored") << fixture_text("ordo-rating-sim-anchored.csv") << false;
        QTest::newRow("saved CSV, French") << saved_csv("fr") << false;
        QTest::newRow("saved CSV, Spanish") << saved_csv("es") << false;
        QTest::newRow("saved text, English") << saved_text("en") << false;
        QTest::newRow("saved text, German") << saved_text("de") << false;
        QTest::newRow("a word") << QStringLiteral("EARLIER rating list\n") << false;
        // The first 4000 characters are enough to show that game text is refused.
        QTest::newRow("a PGN") << fixture_text("league.pgn").left(4000) << false;
    }

    void calculator_rating_lists()
    {
        QFETCH(QString, text);
        QFETCH(bool, calculator);
        QCOMPARE(is_calculator_rating_list(text), calculator);
    }

    // A saved form is refused even where the reader would take its rows: it is
    // told by its own header first.
    void saved_form_with_readable_rows_is_refused()
    {
        const QString list = fixture_text("ordo-rating.txt");
        QVERIFY(!parse_rating_list(list).isEmpty());
        const QString saved = saved_csv("fr") + list;
        // The reader does find rows in the joined text. Without this check the refusal below could
        // be due to a lack of rows and would say nothing about the header's precedence.
        QVERIFY(!parse_rating_list(saved).isEmpty());
        QVERIFY(!is_calculator_rating_list(saved));
    }

    void rating_list_headers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("header");
        QTest::newRow("plain") << QStringLiteral("   # PLAYER : RATING POINTS PLAYED (%)") << true;
        QTest::newRow("ERROR") << QStringLiteral("\n\n   # PLAYER : RATING ERROR POINTS PLAYED (%)\n") << true;
        // The header need not be the first line, the margins may replace ERROR, and CR LF is
        // accepted. Single spaces suffice, so the column widths do not matter.
        QTest::newRow("margins, CRLF") << QStringLiteral("x\r\n# PLAYER : RATING + - POINTS PLAYED (%)\r\n") << true;
        // One different title, GAMES for PLAYED, is enough to fail.
        QTest::newRow("other titles") << QStringLiteral("   # PLAYER : RATING POINTS GAMES (%)\n") << false;
        QTest::newRow("no colon") << QStringLiteral("RATING POINTS PLAYED (%)\n") << false;
        // is_calculator_rating_list() accepts this very text, but has_rating_list_header() looks
        // for the title line alone.
        QTest::newRow("a row only") << QStringLiteral("   1 Alpha : 3100.0 3.0 4 75\n") << false;
    }

    void rating_list_headers()
    {
        QFETCH(QString, text);
        QFETCH(bool, header);
        QCOMPARE(has_rating_list_header(text), header);
    }

    // Every line end that the other text readers know splits the lines here
    // too, a lone CR included.
    void line_ends_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("form");
        const QList<std::pair<QString, int>> files = {
            {fixture_text("ordo-rating.csv"), int(ResultFileForm::OrdoCsv)},
            {saved_csv("fr"), int(ResultFileForm::SavedCsv)},
            {saved_text("nl"), int(ResultFileForm::SavedText)},
        };
        for (const auto &[text, form] : files) {
            // Brought to LF first because the saved CSV already ends its lines with CR LF:
            // replacing the LF there directly would give CR CR LF. The three variants then differ
            // in nothing but their line ends.
            const QString lf = text::with_lf_line_ends(text);
            QString crlf = lf;
            crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            QString cr = lf;
            cr.replace(QLatin1Char('\n'), QLatin1Char('\r'));
            QTest::addRow("form %d, LF", form) << lf << form;
            QTest::addRow("form %d, CR LF", form) << crlf << form;
            QTest::addRow("form %d, lone CR", form) << cr << form;
        }
    }

    void line_ends()
    {
        QFETCH(QString, text);
        QFETCH(int, form);
        QCOMPARE(int(result_file_form(text)), form);
        QCOMPARE(result_file_as_rating_list(text), result_file_as_rating_list(text::with_lf_line_ends(text)));
        // Two empty conversions would also be equal, so the comparison above counts only if there
        // is some text.
        QVERIFY(!result_file_as_rating_list(text).isEmpty());
    }
};

QTEST_MAIN(TestResultFile)
#include "test_result_file.moc"
