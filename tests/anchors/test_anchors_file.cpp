/*
 * Checks how anchors become text and text becomes anchors, without a window. Reading goes through
 * read_anchors_text, which gives either all the records or an error and none; writing goes through
 * anchors_file_text for a whole file and anchor_line for one record. The tables cover each
 * direction alone, then a round trip feeds the written bytes to the reader, so a change in one
 * form that the other does not follow will show. The last test ties the written form to
 * ordo_reads_anchor_name, which tells the names Ordo can take from the rest.
 */
#include "anchors/anchors_file.h"

#include <QtTest>

// QFETCH finds a column by its name at run time, so a column renamed or given another type in a
// _data slot must be changed in its test as well; the compiler does not notice.
class TestAnchorsFile : public QObject {
    Q_OBJECT

private slots:
    void read_form_examples_data();
    void read_form_examples();
    void reads_records_data();
    void reads_records();
    void bad_elo_fails_whole_load_data();
    void bad_elo_fails_whole_load();
    void twelve_anchors_all_returned();
    void written_form_data();
    void written_form();
    void written_file_reads_back_data();
    void written_file_reads_back();
    void names_ordo_reads_data();
    void names_ordo_reads();
};

namespace {

// With elos_of, lets a table give names and Elos as two plain lists. Order and repeats are kept,
// so the same index in both is the same record.
QStringList names_of(const QList<Anchor> &anchors)
{
    QStringList names;
    for (const Anchor &a : anchors)
        names.append(a.name);
    return names;
}

QList<int> elos_of(const QList<Anchor> &anchors)
{
    QList<int> elos;
    for (const Anchor &a : anchors)
        elos.append(a.elo);
    return elos;
}

} // namespace

// All these texts mean the same single anchor, Engine Alpha at 3500, so the rows need no column
// for the result.
void TestAnchorsFile::read_form_examples_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("quoted name, comma, blank") << "\"Engine Alpha\", 3500\n";
    QTest::newRow("bare name, no blank") << "Engine Alpha,3500\n";
    QTest::newRow("single-quoted name, decimal Elo") << "'Engine Alpha', 3500.0\n";
    // Fields after the second are ignored.
    QTest::newRow("further field with a remark") << "\"Engine Alpha\", 3500, strong engine\n";
    QTest::newRow("no final line end") << "\"Engine Alpha\", 3500";
    QTest::newRow("CRLF line ends") << "# anchors\r\n\r\n\"Engine Alpha\", 3500\r\n";
    // A lone CR ends a line too. If it did not, the whole text would be one comment and no anchor
    // would be found.
    QTest::newRow("CR line ends") << "# anchors\r\r\"Engine Alpha\", 3500\r";
    QTest::newRow("blanks around the line") << "  \t\"Engine Alpha\", 3500  \n";
    QTest::newRow("comment header skipped") << "# name,elo\n\"Engine Alpha\", 3500\n";
    QTest::newRow("indented comment skipped") << "   # name,elo\nEngine Alpha,3500\n";
    QTest::newRow("byte-order mark skipped") << QStringLiteral("\uFEFF\"Engine Alpha\", 3500\n");
    QTest::newRow("byte-order mark before a comment")
        << QStringLiteral("\uFEFF# name,elo\nEngine Alpha,3500\n");
    // Here the quote directly follows the comma and so opens a quoted field. With a blank between
    // them the same Elo is refused, as a row of the bad Elo table shows.
    QTest::newRow("quoted Elo field") << "\"Engine Alpha\",\"3500\"\n";
    // Blanks are trimmed inside double quotes, but not inside apostrophes.
    QTest::newRow("blanks inside the quotes trimmed") << "\"  Engine Alpha  \", 3500\n";
    // A line without a comma is passed over, not reported as an error.
    QTest::newRow("record without second field skipped") << "Lonely\n\"Engine Alpha\", 3500\n";
}

void TestAnchorsFile::read_form_examples()
{
    QFETCH(QString, text);
    const AnchorsRead read = read_anchors_text(text);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.anchors, (QList<Anchor>{{QStringLiteral("Engine Alpha"), 3500}}));
}

void TestAnchorsFile::reads_records_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("elos");

    // Which Elo texts read, and how, is test_number_text's table; this row
    // shows the file reader uses that reader.
    QTest::newRow("fraction truncated") << "A, 3500.9\n" << QStringList{"A"} << QList<int>{3500};
    // Both records come back: the reader does not merge or refuse repeats.
    QTest::newRow("same engine twice")
        << "\"Alpha\", 3500\n\"Alpha\", 3400\n" << QStringList{"Alpha", "Alpha"} << QList<int>{3500, 3400};
    QTest::newRow("file order kept")
        << "Zeta, 1\nalpha, 2\nBeta, 3\n" << QStringList{"Zeta", "alpha", "Beta"} << QList<int>{1, 2, 3};
    // An empty name before a comma is still a record, unlike a line with no comma.
    QTest::newRow("empty first field counts") << ",3500\n" << QStringList{""} << QList<int>{3500};
    QTest::newRow("empty quoted name counts") << "\"\", 3500\n" << QStringList{""} << QList<int>{3500};
    // Without a comma each line is a single field, so the text is valid and simply holds no
    // anchor.
    QTest::newRow("semicolons make one field") << "\"Alpha\";3500\nBeta;3400\n" << QStringList{} << QList<int>{};
    QTest::newRow("comments and blank lines only") << "# a\n\n   \n#b,1\n" << QStringList{} << QList<int>{};
    QTest::newRow("empty text") << "" << QStringList{} << QList<int>{};
    // The open quote swallows the comma and the 3500, which leaves one field, so the line is
    // skipped. Quoting stops at the line end, and Beta is read as usual.
    QTest::newRow("unclosed quote runs to the line end")
        << "\"Alpha, 3500\nBeta, 3400\n" << QStringList{"Beta"} << QList<int>{3400};
    QTest::newRow("doubled quote inside a quoted field")
        << "\"Deep \"\"Blue\"\" 2\", 3000\n" << QStringList{"Deep \"Blue\" 2"} << QList<int>{3000};
    QTest::newRow("text after the closing quote appended")
        << "\"Alpha\" Beta, 3000\n" << QStringList{"Alpha Beta"} << QList<int>{3000};
    // A quote opens quoting only as the first character of a field.
    QTest::newRow("quote inside an unquoted field is ordinary")
        << "Al\"pha, 3000\n" << QStringList{"Al\"pha"} << QList<int>{3000};
    QTest::newRow("unquoted name keeps its closing quote, as Ordo reads it")
        << "Engine \"X\", 2500\n" << QStringList{"Engine \"X\""} << QList<int>{2500};
    QTest::newRow("unquoted name keeps backslashes and quotes")
        << "Quote \\\"Q\\\" Engine,2500\n" << QStringList{"Quote \\\"Q\\\" Engine"} << QList<int>{2500};
    QTest::newRow("comma inside quotes")
        << "\"Alpha, the first\", 3000\n" << QStringList{"Alpha, the first"} << QList<int>{3000};
    // The outer pair delimits the field and each doubled quote inside stands for one, so
    // \"\"\"Quoted\"\"\" gives \"Quoted\" with its quotes.
    QTest::newRow("doubled quotes at the ends belong to the name")
        << "\"\"\"Quoted\"\"\", 3000\n" << QStringList{"\"Quoted\""} << QList<int>{3000};
    // Only one layer is removed: apostrophes go when they are the outer marks, as in the next row,
    // and stay when double quotes surround them.
    QTest::newRow("apostrophes inside double quotes belong to the name")
        << "\"'Both'\", 3000\n" << QStringList{"'Both'"} << QList<int>{3000};
    QTest::newRow("apostrophes of a bare name stripped") << "'Bare', 1\n" << QStringList{"Bare"} << QList<int>{1};
    QTest::newRow("double quotes inside single quotes stay")
        << "'\"x\"', 3000\n" << QStringList{"\"x\""} << QList<int>{3000};
    QTest::newRow("no trimming inside apostrophes")
        << "' x ', 3000\n" << QStringList{" x "} << QList<int>{3000};
    QTest::newRow("doubled quote at the name's end")
        << "\"Alpha \"\"Pro\"\"\", 3000\n" << QStringList{"Alpha \"Pro\""} << QList<int>{3000};
    // The inner quotes are not doubled, yet they belong to the name. The reader has to tell this
    // from the row with text after the closing quote, where the quotes disappear.
    QTest::newRow("older file: bare quotes at the name's end")
        << "\"Engine \"X\"\", 2500\n" << QStringList{"Engine \"X\""} << QList<int>{2500};
    QTest::newRow("older file: backslash before bare quotes")
        << "\"Stock\\\"fish\\\" 16\", 2500\n" << QStringList{"Stock\\\"fish\\\" 16"} << QList<int>{2500};
    // The comma after x is part of the name. Ending the name there would make 10 with a quote
    // behind it the Elo, and the load would fail.
    QTest::newRow("older file: bare quotes and a comma")
        << "\"He said \"x\", 10\", 2500, remark\n" << QStringList{"He said \"x\", 10"} << QList<int>{2500};
    QTest::newRow("non-ASCII name") << QStringLiteral("\"Élan ♞\", 2900\n")
                                    << QStringList{QStringLiteral("Élan ♞")} << QList<int>{2900};
    // The mark is dropped only at the very start of the text; here it stays in front of B as part
    // of the name.
    QTest::newRow("byte-order mark elsewhere kept")
        << QStringLiteral("A, 1\n\uFEFFB, 2\n") << QStringList{"A", QStringLiteral("\uFEFFB")}
        << QList<int>{1, 2};
}

void TestAnchorsFile::reads_records()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, elos);
    const AnchorsRead read = read_anchors_text(text);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(names_of(read.anchors), names);
    QCOMPARE(elos_of(read.anchors), elos);
}

// line is the expected number, counted from 1 over all lines, including the blank and comment
// ones.
void TestAnchorsFile::bad_elo_fails_whole_load_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("elo_text");

    QTest::newRow("header line without #") << "name,elo\n\"Alpha\", 3500\n" << "1" << "elo";
    QTest::newRow("empty Elo field") << "\"Alpha\", 3500\n\"Beta\",\n" << "2" << "";
    QTest::newRow("word as Elo after good lines")
        << "A, 1\nB, 2\n\nC, strong\nD, 4\n" << "4" << "strong";
    // The blank makes the quotes ordinary characters, so the message shows the Elo with its
    // quotes.
    QTest::newRow("blank before a quoted Elo") << "\"A\", \"3500\"\n" << "1" << "\"3500\"";
    // CRLF is one line end; counted as two, the bad line would be number 5.
    QTest::newRow("line counted across CRLF") << "A, 1\r\nB, 2\r\nC, x\r\n" << "3" << "x";
    QTest::newRow("line counted across CR") << "A, 1\rB, y\r" << "2" << "y";
    // Only the first mark is skipped. The second hides the #, so the line is read as a record
    // whose Elo is the word elo.
    QTest::newRow("byte-order mark glued to a comment")
        << QStringLiteral("\uFEFF\uFEFF# name,elo\n") << "1" << "elo";
}

void TestAnchorsFile::bad_elo_fails_whole_load()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QFETCH(QString, elo_text);
    const AnchorsRead read = read_anchors_text(text);
    QVERIFY(!read.ok);
    // Good lines before the bad one are dropped too, so a caller cannot end up with half a file.
    QVERIFY(read.anchors.isEmpty());
    // The two-argument arg() fills both places in one pass, so a percent sign in the Elo text
    // would not be taken for a marker.
    QCOMPARE(read.error, QStringLiteral("Ligne %1 : l'Elo « %2 » n'est pas un nombre.").arg(line, elo_text));
}

// The reader sets no limit of its own; holding to the number of slots is left to whoever places
// the anchors.
void TestAnchorsFile::twelve_anchors_all_returned()
{
    QString text;
    QStringList names;
    QList<int> elos;
    for (int i = 1; i <= 12; ++i) {
        names.append(QStringLiteral("Engine %1").arg(i));
        elos.append(3000 + i);
        text += QStringLiteral("\"Engine %1\", %2\n").arg(i).arg(3000 + i);
    }
    const AnchorsRead read = read_anchors_text(text);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.anchors.size(), 12);
    // Keeps the test meaningful: if MAX_ANCHORS grew to 12 or more, this would fail and the loop
    // would need more records.
    QVERIFY(read.anchors.size() > MAX_ANCHORS);
    QCOMPARE(names_of(read.anchors), names);
    QCOMPARE(elos_of(read.anchors), elos);
}

void TestAnchorsFile::written_form_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("elos");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("two anchors in order")
        << QStringList{"Engine Alpha", "Beta 2"} << QList<int>{3500, 3400}
        << QByteArray("\"Engine Alpha\", 3500\n\"Beta 2\", 3400\n");
    QTest::newRow("negative Elo") << QStringList{"Weak"} << QList<int>{-50} << QByteArray("\"Weak\", -50\n");
    // A name with a quote goes out bare, since Ordo would not read it between quotes.
    QTest::newRow("quote: unquoted, as Ordo reads it")
        << QStringList{"Say \"hi\""} << QList<int>{1} << QByteArray("Say \"hi\", 1\n");
    QTest::newRow("PGN name with backslashes: unquoted, kept as it is")
        << QStringList{"Quote \\\"Q\\\" Engine", "Alpha"} << QList<int>{2500, 2400}
        << QByteArray("Quote \\\"Q\\\" Engine, 2500\n\"Alpha\", 2400\n");
    // Written bare, this name would end at its comma, so it falls back to outer quotes with the
    // inner ones doubled.
    QTest::newRow("quote and comma: quotes doubled")
        << QStringList{"Say \"hi\", 2"} << QList<int>{1} << QByteArray("\"Say \"\"hi\"\", 2\", 1\n");
    // Written bare, its first character would open a quoted field. The three quotes are the outer
    // one and the doubled inner one.
    QTest::newRow("quote first: quotes doubled")
        << QStringList{"\"Lead"} << QList<int>{1} << QByteArray("\"\"\"Lead\", 1\n");
    // Written bare, the line would start with # and be skipped as a comment.
    QTest::newRow("quote and hash first: quotes doubled")
        << QStringList{"#1 \"x\""} << QList<int>{1} << QByteArray("\"#1 \"\"x\"\"\", 1\n");
    // Written bare, the reader would strip the apostrophes at both ends.
    QTest::newRow("quote and apostrophes around: quotes doubled")
        << QStringList{"'O\"B'"} << QList<int>{1} << QByteArray("\"'O\"\"B'\", 1\n");
    QTest::newRow("comma in name not escaped")
        << QStringList{"A, B"} << QList<int>{2} << QByteArray("\"A, B\", 2\n");
    // The two bytes are the UTF-8 form of É. The l that follows is no hex digit, so it ends the
    // escape.
    QTest::newRow("UTF-8 without byte-order mark")
        << QStringList{QStringLiteral("Élan")} << QList<int>{2900} << QByteArray("\"\xC3\x89lan\", 2900\n");
    // An empty list gives an empty file, without a header or a line end.
    QTest::newRow("no anchor, no byte") << QStringList{} << QList<int>{} << QByteArray();
}

void TestAnchorsFile::written_form()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, elos);
    QFETCH(QByteArray, bytes);
    QList<Anchor> anchors;
    // Pairs the columns by index, so a row needs as many Elos as names.
    for (int i = 0; i < names.size(); ++i)
        anchors.append(Anchor{names[i], elos[i]});
    QCOMPARE(anchors_file_text(anchors), bytes);
}

void TestAnchorsFile::written_file_reads_back_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("rofChade 2.321");
    QTest::newRow("quotes at the end") << QStringLiteral("Engine \"X\"");
    QTest::newRow("backslash-quotes") << QStringLiteral("Stock\\\"fish\\\" 16");
    QTest::newRow("quote first") << QStringLiteral("\"Lead");
    QTest::newRow("only quotes") << QStringLiteral("\"\"");
    QTest::newRow("apostrophes") << QStringLiteral("'O'Brien's'");
    QTest::newRow("comma and quote") << QStringLiteral("Say \"hi\", 2");
    // Put between quotes without doubling, this name would read as A with an Elo of 5.
    QTest::newRow("comma then number") << QStringLiteral("A\", 5");
    QTest::newRow("colons") << QStringLiteral("Engine: v1:2");
    QTest::newRow("Cyrillic") << QStringLiteral("Стокфиш 16");
    QTest::newRow("Chinese") << QStringLiteral("象棋引擎 3");
    QTest::newRow("emoji") << QStringLiteral("Fish 🐟 ♞");
    QTest::newRow("hash first") << QStringLiteral("#1 engine");
    QTest::newRow("hash first and quotes") << QStringLiteral("#1 \"engine\"");
    QTest::newRow("quote and apostrophes around") << QStringLiteral("'O\"Brien'");
}

void TestAnchorsFile::written_file_reads_back()
{
    QFETCH(QString, name);
    // The name under test stands between two others, so a quote or comma that spilled over would
    // damage a neighbour as well. The Elos also cover a negative value and zero.
    const QList<Anchor> anchors{{QStringLiteral("Engine Alpha"), 3500}, {name, -12}, {QStringLiteral("Élan, ♞"), 0}};
    const AnchorsRead read = read_anchors_text(QString::fromUtf8(anchors_file_text(anchors)));
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.anchors, anchors);
}

// Ordo takes a name with a double quote only unquoted, up to the comma; the
// names that cannot be written so are the ones saving warns about.
void TestAnchorsFile::names_ordo_reads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readable");
    QTest::newRow("plain") << QStringLiteral("Engine Alpha") << true;
    QTest::newRow("comma without quote") << QStringLiteral("Alpha, the first") << true;
    // Apostrophes alone are no obstacle, because such a name goes between double quotes.
    QTest::newRow("apostrophes without quote") << QStringLiteral("'O'Brien's'") << true;
    QTest::newRow("quote inside") << QStringLiteral("Engine \"X\"") << true;
    QTest::newRow("PGN name with backslashes") << QStringLiteral("Quote \\\"Q\\\" Engine") << true;
    QTest::newRow("quote and comma") << QStringLiteral("Say \"hi\", 2") << false;
    QTest::newRow("quote first") << QStringLiteral("\"Lead") << false;
    // Like the two rows above, it has a quote and so must be bare, but a leading # rules that out.
    QTest::newRow("quote and hash first") << QStringLiteral("#1 \"x\"") << false;
}

void TestAnchorsFile::names_ordo_reads()
{
    QFETCH(QString, name);
    QFETCH(bool, readable);
    QCOMPARE(ordo_reads_anchor_name(name), readable);
    // A readable name with a quote is written bare, up to the comma.
    const QString line = anchor_line(Anchor{name, 7}, QLatin1String(","));
    // Engine \"X\" must give exactly Engine \"X\",7. The other branch takes two kinds of name:
    // plain ones, which are quoted as usual, and ones Ordo cannot read, which are quoted with
    // their inner quotes doubled.
    if (readable && name.contains(QLatin1Char('"')))
        QCOMPARE(line, name + QStringLiteral(",7"));
    else
        QVERIFY2(line.startsWith(QLatin1Char('"')), qPrintable(line));
}

// Nothing here uses widgets, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestAnchorsFile)
#include "test_anchors_file.moc"
