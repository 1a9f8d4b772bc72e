/*
 * Builds small tables of strings in memory, has results_csv and results_text_table write them, and
 * compares the bytes or reads them back. The writing tests pin the bytes of single cells: the
 * apostrophe that guards a formula, the quoting, the brackets around margins. The reading tests
 * pass the written text through result_file_form, then result_file_as_rating_list and
 * parse_rating_list, so writer and reader are held to the same rules. A change to the guard or to
 * the column widths therefore has to be made on both sides at once. No window or file is involved.
 */
#include "results/results_export.h"

#include "results/ranking_columns.h"
#include "results/rating_list.h"
#include "results/result_file.h"

#include <QtTest>

// The CSV form of saved results opened in a spreadsheet: a cell that a
// spreadsheet would run as a formula is made text, numbers stay numbers.
class TestResultsExport : public QObject
{
    Q_OBJECT

private slots:
    void csv_cells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain name") << "Stockfish 16" << QByteArray("Stockfish 16");
        // The guard goes in before the quoting: the apostrophe lands inside the outer quotes, and
        // the cell's own quotes are doubled.
        QTest::newRow("equals sign") << "=HYPERLINK(\"http://x\")" << QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\"");
        QTest::newRow("plus sign") << "+cmd|' /C calc'!A0" << QByteArray("'+cmd|' /C calc'!A0");
        // A leading minus followed by digits is not enough to pass as a number. The whole cell has
        // to be one, as -35.7 below is.
        QTest::newRow("minus sign") << "-2+3+cmd" << QByteArray("'-2+3+cmd");
        QTest::newRow("at sign") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
        QTest::newRow("tab") << "\tEngine" << QByteArray("'\tEngine");
        // A carriage return forces quotes because it could be taken for the end of a row. The tab
        // above gets the apostrophe alone.
        QTest::newRow("carriage return quoted too") << "\rEngine" << QByteArray("\"'\rEngine\"");
        QTest::newRow("comma after the apostrophe") << "=1,2" << QByteArray("\"'=1,2\"");
        QTest::newRow("sign inside a name") << "Engine =1" << QByteArray("Engine =1");
        QTest::newRow("negative Elo stays a number") << "-35.7" << QByteArray("-35.7");
        QTest::newRow("signed number stays a number") << "+12.5" << QByteArray("+12.5");
        // The literal is split because a hex escape takes in all hex digits that follow it:
        // unsplit, the 12 would become part of \xb1.
        QTest::newRow("error estimate") << QStringLiteral("±12.3") << QByteArray("\xc2\xb1" "12.3");
        QTest::newRow("dash alone") << "-" << QByteArray("'-");
        QTest::newRow("infinity is not a number") << "-inf" << QByteArray("'-inf");
        QTest::newRow("empty") << "" << QByteArray("");
    }

    void csv_cells()
    {
        QFETCH(QString, cell);
        QFETCH(QByteArray, written);
        // The tested cell is the last of its row, so everything between "1," and the closing line
        // break is what the writer made of it.
        const QByteArray csv = results_csv({QStringLiteral("#"), QStringLiteral("Moteur")},
                                           {{QStringLiteral("1"), cell}});
        QCOMPARE(csv, QByteArray("#,Moteur\r\n1,") + written + "\r\n");
    }

    // BayesElo's margins open with '+': in the error column they are written
    // between brackets, which no spreadsheet runs, and need no apostrophe;
    // the same text elsewhere keeps the guard.
    void margins_written_without_guard_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("margins") << 3 << QStringLiteral("+33 / −32") << QByteArray("(+33 / \xe2\x88\x92" "32)");
        QTest::newRow("wide margins") << 3 << QStringLiteral("+1234 / −7") << QByteArray("(+1234 / \xe2\x88\x92" "7)");
        QTest::newRow("error estimate unchanged") << 3 << QStringLiteral("±12.3") << QByteArray("\xc2\xb1" "12.3");
        // Standing in the error column is not enough to escape the guard. The text must also have
        // the shape of margins.
        QTest::newRow("formula in the error column guarded") << 3 << "+cmd|' /C calc'!A0"
                                                             << QByteArray("'+cmd|' /C calc'!A0");
        QTest::newRow("margins as a name guarded") << 1 << QStringLiteral("+33 / −32")
                                                   << QByteArray("'+33 / \xe2\x88\x92" "32");
    }

    void margins_written_without_guard()
    {
        QFETCH(int, column);
        QFETCH(QString, cell);
        QFETCH(QByteArray, written);
        // A full row of seven cells in the saved layout, with the error at index 3. The tested
        // cell replaces the one at its column.
        QStringList row{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("3100.0"), QStringLiteral("±1.0"),
                        QStringLiteral("16.5"), QStringLiteral("28"), QStringLiteral("59%")};
        row[column] = cell;
        // All headers are the same "h", so the error column can be told by its position but not by
        // its title.
        const QByteArray csv = results_csv(QStringList(7, QStringLiteral("h")), {row});
        const QList<QByteArray> fields = csv.split('\n').at(1).trimmed().split(',');
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields.at(column), written);
    }

    // The text form is for reading, not for a spreadsheet: names stay as shown.
    void text_form_keeps_names()
    {
        const QByteArray text = results_text_table({QStringLiteral("#"), QStringLiteral("Moteur")},
                                                   {{QStringLiteral("1"), QStringLiteral("=1+1")}});
        // The line break right after the name shows that the last column is not padded, and the
        // two blanks before it that nothing was put in front.
        QVERIFY(text.contains("  =1+1\n"));
        QVERIFY(!text.contains('\''));
    }

    // What the writer guards, the reader gives back as it was: a name that
    // opens with an apostrophe keeps it, in both saved forms.
    void saved_names_read_back_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Stockfish 16";
        QTest::newRow("formula") << "=HYPERLINK(\"http://x\")";
        QTest::newRow("minus before a formula") << "-2+3+cmd";
        // This name and the next must stay two different names: -1 comes back without an
        // apostrophe, '-1 with its own.
        QTest::newRow("number as a name") << "-1";
        QTest::newRow("apostrophe before a number") << "'-1";
        QTest::newRow("apostrophe before a formula") << "'=x";
        QTest::newRow("two apostrophes before a formula") << "''@y";
        QTest::newRow("apostrophe before a letter") << "'Rybka";
    }

    void saved_names_read_back()
    {
        QFETCH(QString, name);
        const QStringList headers{QStringLiteral("#"), QStringLiteral("Moteur"), QStringLiteral("Elo"),
                                  QStringLiteral("±"), QStringLiteral("Points"), QStringLiteral("Parties"),
                                  QStringLiteral("%")};
        // The tested name is in the second row, behind an ordinary one, so a name that upset the
        // reading would also show in the row count.
        const QList<QStringList> rows{
            {QStringLiteral("1"), QStringLiteral("Other"), QStringLiteral("3010.0"), QStringLiteral("—"),
             QStringLiteral("6.0"), QStringLiteral("10"), QStringLiteral("60%")},
            {QStringLiteral("2"), name, QStringLiteral("2990.0"), QStringLiteral("—"), QStringLiteral("4.0"),
             QStringLiteral("10"), QStringLiteral("40%")}};
        for (const QByteArray &saved : {results_csv(headers, rows), results_text_table(headers, rows)}) {
            const QString text = QString::fromUtf8(saved);
            QVERIFY(result_file_form(text) != ResultFileForm::Other);
            const QList<RatingEntry> back = parse_rating_list(result_file_as_rating_list(text));
            // Checked before at(1), which needs two entries.
            QCOMPARE(back.size(), 2);
            QCOMPARE(back.at(1).name, name);
        }
    }

    // The text form's header line is as wide as its columns say, and a
    // header of that width is taken for the saved form.
    void text_header_fills_the_columns()
    {
        const QStringList headers{QStringLiteral("#"), QStringLiteral("Moteur"), QStringLiteral("Elo"),
                                  QStringLiteral("±"), QStringLiteral("Points"), QStringLiteral("Parties"),
                                  QStringLiteral("%")};
        const QList<QStringList> rows{{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("3000.0"),
                                       QStringLiteral("±5.0"), QStringLiteral("1.0"), QStringLiteral("2"),
                                       QStringLiteral("50%")}};
        const QString text = QString::fromUtf8(results_text_table(headers, rows));
        // Measured on the decoded text, in characters: ± is one character but two bytes in UTF-8,
        // so the byte array would give a larger number.
        QCOMPARE(text.section(QLatin1Char('\n'), 0, 0).size(), ranking_column::text_header_width());
        QCOMPARE(result_file_form(text), ResultFileForm::SavedText);
        // With its first character gone the header is one short of the full width, which is enough
        // for the text to be refused as a saved form.
        QCOMPARE(result_file_form(text.mid(1)), ResultFileForm::Other);
    }
};

QTEST_GUILESS_MAIN(TestResultsExport)
#include "test_results_export.moc"
