/*
 * Checks the small scanning helpers that readers build on: character classes, skips from a
 * position, trimming at the end and cutting text into lines. Most slots are fed by a table from
 * the slot of the same name ending in _data; the sweep over all 16-bit codes needs none. The class
 * tests fix what counts as a space or digit, and the skip and trim tests then show the same rules
 * at work on whole strings. Line cutting is checked along two routes that must agree.
 */
#include "text/scan.h"

#include <QStringList>
#include <QtTest>

class TestScan : public QObject {
    Q_OBJECT

private slots:
    void space_data();
    void space();
    void space_is_qt_space_everywhere();
    void digit_data();
    void digit();
    void skips_data();
    void skips();
    void trailing_spaces_data();
    void trailing_spaces();
    void lines_data();
    void lines();
};

void TestScan::space_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("space");

    QTest::newRow("blank") << 0x20 << true;
    QTest::newRow("tab") << 0x09 << true;
    QTest::newRow("line feed") << 0x0A << true;
    QTest::newRow("vertical tab") << 0x0B << true;
    QTest::newRow("form feed") << 0x0C << true;
    QTest::newRow("carriage return") << 0x0D << true;
    QTest::newRow("next line") << 0x85 << true;
    QTest::newRow("no-break space") << 0xA0 << true;
    QTest::newRow("ideographic space") << 0x3000 << true;
    QTest::newRow("line separator") << 0x2028 << true;
    QTest::newRow("nul") << 0x00 << false;
    QTest::newRow("backspace, just below tab") << 0x08 << false;
    QTest::newRow("shift out, just above carriage return") << 0x0E << false;
    // Of the control characters tried below 0x20, only the run from tab (0x09) to carriage return
    // (0x0D) counts as space; 0x08 and 0x0E mark its two edges.
    QTest::newRow("file separator") << 0x1C << false;
    QTest::newRow("letter") << int('a') << false;
    // This and the zero-width space are format characters to Unicode, not spaces, so trimming
    // leaves them in place.
    QTest::newRow("byte-order mark") << 0xFEFF << false;
    QTest::newRow("zero-width space") << 0x200B << false;
}

void TestScan::space()
{
    QFETCH(int, code);
    QFETCH(bool, space);
    QCOMPARE(text::is_space(QChar(char16_t(code))), space);
}

// The ASCII shortcut must not part from Qt's own rule anywhere, since
// readers trim with QStringView::trimmed too.
void TestScan::space_is_qt_space_everywhere()
{
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // not end.
    for (int code = 0; code <= 0xFFFF; ++code) {
        const QChar c{char16_t(code)};
        // Failing only on a difference lets the message name the first code that differs, padded
        // to four hex digits.
        if (text::is_space(c) != c.isSpace())
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0'))));
    }
}

void TestScan::digit_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("digit");

    QTest::newRow("zero") << int('0') << true;
    QTest::newRow("nine") << int('9') << true;
    QTest::newRow("slash, just below zero") << int('/') << false;
    QTest::newRow("colon, just above nine") << int(':') << false;
    QTest::newRow("Arabic-Indic three") << 0x0663 << false;
    QTest::newRow("full-width three") << 0xFF13 << false;
    // Unicode gives this character the digit value 2, but it is no ASCII digit and must not be
    // read as one.
    QTest::newRow("superscript two") << 0xB2 << false;
}

void TestScan::digit()
{
    QFETCH(int, code);
    QFETCH(bool, digit);
    QCOMPARE(text::is_digit(QChar(char16_t(code))), digit);
}

void TestScan::skips_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("from");
    // The three results are positions counted from the start of the input, not numbers of
    // characters skipped.
    QTest::addColumn<int>("after_spaces");
    QTest::addColumn<int>("after_non_spaces");
    QTest::addColumn<int>("after_digits");

    QTest::newRow("empty") << "" << 0 << 0 << 0 << 0;
    // A start at the end of the text is allowed and comes back unchanged from all three skips.
    QTest::newRow("at the end") << "12" << 2 << 2 << 2 << 2;
    QTest::newRow("blanks then a word") << " \t\nab" << 0 << 3 << 0 << 0;
    QTest::newRow("digits then a blank") << "123 4" << 0 << 0 << 3 << 3;
    // From index 2 the text goes on with "12a b": no blank to skip, so 2; the word ends before the
    // blank at 5; the digits end before the "a" at 4.
    QTest::newRow("from the middle") << "x 12a b" << 2 << 2 << 5 << 4;
    QTest::newRow("no-break blank") << QStringLiteral("\u00A0\u00A0x") << 0 << 2 << 0 << 0;
    QTest::newRow("word to the end") << "a1-b" << 0 << 0 << 4 << 0;
    QTest::newRow("point stops digits") << "3.5" << 0 << 0 << 3 << 1;
}

void TestScan::skips()
{
    QFETCH(QString, input);
    QFETCH(int, from);
    QFETCH(int, after_spaces);
    QFETCH(int, after_non_spaces);
    QFETCH(int, after_digits);
    QCOMPARE(text::skip_spaces(input, from), after_spaces);
    QCOMPARE(text::skip_non_spaces(input, from), after_non_spaces);
    QCOMPARE(text::skip_digits(input, from), after_digits);
}

void TestScan::trailing_spaces_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks only") << " \t\r\n" << "";
    // Only the end is trimmed: the two blanks in front and the one between the letters stay.
    QTest::newRow("leading blanks stay") << "  a b \r" << "  a b";
    QTest::newRow("no-break blank goes") << QStringLiteral("x\u00A0") << "x";
    QTest::newRow("nothing to take") << "x" << "x";
}

void TestScan::trailing_spaces()
{
    QFETCH(QString, input);
    QFETCH(QString, kept);
    QCOMPARE(text::without_trailing_spaces(input).toString(), kept);
}

void TestScan::lines_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one line, no end") << "a" << QStringList{"a"};
    QTest::newRow("LF") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("CRLF is one end") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("last line without end") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << "a\n\nb" << QStringList{"a", "", "b"};
    // Only CR directly followed by LF is a single end. In the other order each character ends a
    // line, with an empty line between them.
    QTest::newRow("LF CR is two ends") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("CR CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("mixed ends") << "a\nb\rc\r\nd" << QStringList{"a", "b", "c", "d"};
    // One end gives one empty line, whereas the empty text above gives no line at all.
    QTest::newRow("line end alone") << "\n" << QStringList{""};
    QTest::newRow("CR at the very end") << "a\r" << QStringList{"a"};
    QTest::newRow("blanks stay in the line") << " a \r\n\t" << QStringList{" a ", "\t"};
    // These three characters count as spaces in the table of space codes, but none of them may
    // split a line.
    QTest::newRow("other separators are no line end")
        << QStringLiteral("a\u2028b\u0085c\fd") << QStringList{QStringLiteral("a\u2028b\u0085c\fd")};
}

void TestScan::lines()
{
    QFETCH(QString, input);
    QFETCH(QStringList, lines);
    QStringList got;
    QStringView rest(input);
    // take_line must shorten rest by the line and its end, or this loop would not finish. When the
    // text closes with a line end, rest is then empty, so no extra empty line is added.
    while (!rest.isEmpty())
        got.append(text::take_line(rest).toString());
    QCOMPARE(got, lines);

    // The same ends written as LF: splitting at LF alone gives the same lines.
    QStringList lf = text::with_lf_line_ends(input).split(QLatin1Char('\n'));
    // split returns an empty last piece after a closing LF, and a single empty piece for empty
    // input. Just one is removed, so "a\n\n" would still keep its real empty line.
    if (!lf.isEmpty() && lf.last().isEmpty())
        lf.removeLast();
    QCOMPARE(lf, lines);
}

QTEST_GUILESS_MAIN(TestScan)
#include "test_scan.moc"
