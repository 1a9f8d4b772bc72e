/*
 * Pins down which texts the number readers accept and which value they give, a refusal being an
 * empty optional. The truncating, strict, whole and finite-real readers have one table of texts
 * read and one of texts refused; the list-decimal and rounded-count readers mix both in one table
 * with a "reads" column. The same text often appears in several tables with different outcomes:
 * "1e3" is 1000 to the truncating reader and refused by the strict one. A change that brings one
 * reader closer to another therefore breaks rows here.
 */
#include "text/number_text.h"

#include <QtTest>

#include <limits>

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void truncated_reads_data();
    void truncated_reads();
    void truncated_refuses_data();
    void truncated_refuses();
    void strict_reads_data();
    void strict_reads();
    void strict_refuses_data();
    void strict_refuses();
    void whole_reads_data();
    void whole_reads();
    void whole_refuses_data();
    void whole_refuses();
    void finite_real_reads_data();
    void finite_real_reads();
    void finite_real_refuses_data();
    void finite_real_refuses();
    void list_decimal_data();
    void list_decimal();
    void rounded_count_data();
    void rounded_count();
};

namespace {

// The int limits as expected values; the rows one step beyond them are spelled out in the refusal
// tables.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

} // namespace

void TestNumberText::truncated_reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("fraction truncated") << "3500.9" << 3500;
    QTest::newRow("blanks around") << " 2800 " << 2800;
    // Truncation drops the fraction, so -12.7 gives -12; rounding down would give -13.
    QTest::newRow("negative fraction truncated toward zero") << "-12.7" << -12;
    // Tells truncation from rounding: a half rounded away from zero would give -51 here.
    QTest::newRow("negative fraction above a half truncated") << "-50.5" << -50;
    QTest::newRow("exponent") << "1e3" << 1000;
    QTest::newRow("plain whole number") << "3500" << 3500;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("leading point") << ".5" << 0;
    QTest::newRow("trailing point") << "5." << 5;
    QTest::newRow("small negative gives zero") << "-0.9" << 0;
    QTest::newRow("fraction with exponent") << "2.5e1" << 25;
    QTest::newRow("capital exponent with sign") << "1E+2" << 100;
    // The exponent applies before the fraction is dropped: 12e-1 is 1.2, which gives 1.
    QTest::newRow("negative exponent") << "12e-1" << 1;
    QTest::newRow("tab and line feed around") << "\t3500\n" << 3500;
    QTest::newRow("no-break and ideographic blanks around")
        << QStringLiteral("\u00A03400\u3000") << 3400;
    // Together with the next row this fixes where the range check belongs: 2147483647.99 is above
    // the largest int, but its truncated value fits, so the check has to allow for the truncation.
    QTest::newRow("largest int") << "2147483647" << kIntMax;
    QTest::newRow("largest int with fraction") << "2147483647.99" << kIntMax;
    QTest::newRow("smallest int") << "-2147483648" << kIntMin;
    // Too small for a double, yet accepted as 0, because truncation would give 0 for such a tiny
    // number anyway. The finite-real reader refuses the same text.
    QTest::newRow("underflow reads as zero") << "1e-400" << 0;
    QTest::newRow("leading zeros") << "0003500" << 3500;
}

void TestNumberText::truncated_reads()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    const std::optional<int> got = read_truncated_int(text);
    // A failed QVERIFY2 returns from the slot, so the optional is dereferenced below only when it
    // holds a value.
    QVERIFY2(got.has_value(), qPrintable(text));
    QCOMPARE(*got, expected);
}

void TestNumberText::truncated_refuses_data()
{
    // No expected column is needed: whatever value comes back for these texts is a failure.
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("word") << "abc";
    QTest::newRow("inf") << "inf";
    QTest::newRow("negative inf") << "-inf";
    QTest::newRow("infinity") << "Infinity";
    QTest::newRow("nan") << "nan";
    // Two different overflows: 1e300 is a finite double far outside int, while 1e400 does not fit
    // a double at all. Both must be refused rather than clamped to the largest int.
    QTest::newRow("overflowing double") << "1e300";
    QTest::newRow("overflowing exponent") << "1e400";
    QTest::newRow("one past largest int") << "2147483648";
    QTest::newRow("one below smallest int") << "-2147483649";
    QTest::newRow("hexadecimal") << "0x10";
    // Group separators are refused outright; reading only up to the comma would turn 1,000 into 1.
    QTest::newRow("comma group separator") << "1,000";
    QTest::newRow("underscore group separator") << "1_000";
    QTest::newRow("blank inside") << "3 500";
    QTest::newRow("decimal comma") << "3500,5";
    // An exponent mark needs digits after it and, as the next row shows, a mantissa before it.
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("exponent without mantissa") << "e3";
    QTest::newRow("point alone") << ".";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("trailing word") << "3500abc";
    QTest::newRow("blank after sign") << "- 5";
}

void TestNumberText::truncated_refuses()
{
    QFETCH(QString, text);
    const std::optional<int> got = read_truncated_int(text);
    // On a wrong acceptance the message shows the value that was read; value_or keeps the
    // expression valid when the optional is empty, as it should be.
    QVERIFY2(!got.has_value(), qPrintable(QStringLiteral("%1 read as %2").arg(text).arg(got.value_or(0))));
}

void TestNumberText::strict_reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("digits") << "3500" << 3500;
    // Surrounding blanks are the one thing this reader takes that the whole reader refuses in the
    // tables below.
    QTest::newRow("blanks around") << " 3500 " << 3500;
    QTest::newRow("negative") << "-50" << -50;
    QTest::newRow("plus sign") << "+12" << 12;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("largest int") << "2147483647" << kIntMax;
    QTest::newRow("smallest int") << "-2147483648" << kIntMin;
}

void TestNumberText::strict_reads()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    const std::optional<int> got = read_strict_int(text);
    QVERIFY2(got.has_value(), qPrintable(text));
    QCOMPARE(*got, expected);
}

void TestNumberText::strict_refuses_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("fraction") << "3500.5";
    // Even a point with nothing after it is refused, although the truncating reader takes "5." as
    // 5.
    QTest::newRow("trailing point") << "3500.";
    QTest::newRow("empty") << "";
    QTest::newRow("word") << "abc";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("one past largest int") << "2147483648";
    QTest::newRow("one below smallest int") << "-2147483649";
    // Too large for 64 bits as well, so a reader that collected digits in a wide integer and
    // checked the range only at the end could wrap around and miss it.
    QTest::newRow("twenty digits") << "99999999999999999999";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("blank inside") << "3 500";
    QTest::newRow("blank after sign") << "- 5";
    QTest::newRow("inf") << "inf";
}

void TestNumberText::strict_refuses()
{
    QFETCH(QString, text);
    const std::optional<int> got = read_strict_int(text);
    QVERIFY2(!got.has_value(), qPrintable(QStringLiteral("%1 read as %2").arg(text).arg(got.value_or(0))));
}

// The strict reader without the blanks: what a reader that has split its
// line into tokens already takes as a whole number.
void TestNumberText::whole_reads_data()
{
    // These rows have no blanks around the digits; those cases stand in the refusal table, because
    // a blank left in a token is an error to this reader.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("digits") << "3500" << 3500;
    QTest::newRow("negative") << "-50" << -50;
    QTest::newRow("plus sign") << "+12" << 12;
    // A sign before zero is accepted and leaves no trace in the int result.
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("largest int") << "2147483647" << kIntMax;
    QTest::newRow("smallest int") << "-2147483648" << kIntMin;
}

void TestNumberText::whole_reads()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    const std::optional<int> got = read_whole_int(text);
    QVERIFY2(got.has_value(), qPrintable(text));
    QCOMPARE(*got, expected);
}

void TestNumberText::whole_refuses_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("sign alone") << "+";
    // The strict reader takes " 3500 ", so this row and the next are what sets the two readers
    // apart.
    QTest::newRow("blank before") << " 5";
    QTest::newRow("blank after") << "5 ";
    QTest::newRow("fraction") << "1.0";
    QTest::newRow("one past largest int") << "2147483648";
    QTest::newRow("one below smallest int") << "-2147483649";
    // This character and the full-width one below are decimal digits to Unicode and to
    // QChar::isDigit, so a reader built on that test would let them through. Only the ASCII digits
    // 0 to 9 count.
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663");
    QTest::newRow("full-width digit") << QStringLiteral("\uFF13");
    QTest::newRow("percent after") << "50%";
}

void TestNumberText::whole_refuses()
{
    QFETCH(QString, text);
    const std::optional<int> got = read_whole_int(text);
    QVERIFY2(!got.has_value(), qPrintable(QStringLiteral("%1 read as %2").arg(text).arg(got.value_or(0))));
}

void TestNumberText::finite_real_reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("decimal") << "3.25" << 3.25;
    QTest::newRow("negative with exponent") << "-1.5e3" << -1500.0;
    // The truncating reader would give 2700 for this text; here the fraction has to survive.
    QTest::newRow("fraction kept, not truncated") << "2700.9" << 2700.9;
    QTest::newRow("blanks around") << "\t 12.5 \n" << 12.5;
    QTest::newRow("no-break blanks around") << QStringLiteral("\u00A012.5\u3000") << 12.5;
    QTest::newRow("leading point") << ".5" << 0.5;
}

void TestNumberText::finite_real_reads()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const std::optional<double> got = read_finite_real(text);
    QVERIFY2(got.has_value(), qPrintable(text));
    // QCOMPARE allows doubles a tiny relative difference, so 2700.9 does not have to match bit for
    // bit.
    QCOMPARE(*got, expected);
}

void TestNumberText::finite_real_refuses_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("word") << "abc";
    QTest::newRow("inf") << "inf";
    QTest::newRow("nan") << "nan";
    QTest::newRow("overflow") << "1e400";
    // The value is not zero but no double can hold it, so it is refused instead of silently
    // becoming 0.
    QTest::newRow("underflow, unlike the truncating reader") << "1e-400";
    QTest::newRow("decimal comma") << "3,5";
    QTest::newRow("percent after") << "50%";
    QTest::newRow("blank inside") << "3 5";
}

void TestNumberText::finite_real_refuses()
{
    QFETCH(QString, text);
    const std::optional<double> got = read_finite_real(text);
    QVERIFY2(!got.has_value(), qPrintable(QStringLiteral("%1 read as %2").arg(text).arg(got.value_or(0))));
}

void TestNumberText::list_decimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    // In rows with reads false the value is only a filler, since the slot compares it for accepted
    // texts alone.
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "3100" << true << 3100.0;
    QTest::newRow("one decimal") << "3100.5" << true << 3100.5;
    QTest::newRow("negative") << "-12.25" << true << -12.25;
    QTest::newRow("point first") << ".5" << true << 0.5;
    QTest::newRow("point last") << "7." << true << 7.0;
    // One digit behind 400 zeros is 1e-401, below the smallest double. Unlike the finite-real
    // reader, this one accepts such a text and gives 0.
    QTest::newRow("too small reads as zero") << "0." + QString(400, QLatin1Char('0')) + "1" << true << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    // The plus sign, the exponent and the blank in the rows below are all fine for the truncating
    // reader; this format knows only digits, one point and a leading minus.
    QTest::newRow("plus sign") << "+5" << false << 0.0;
    QTest::newRow("minus inside") << "5-1" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("blank") << " 5" << false << 0.0;
    QTest::newRow("other script's digit") << QString::fromUtf8("\u0665") << false << 0.0;
    // Four hundred nines come to nearly 1e400, beyond the double range, so plain digits can be
    // refused too.
    QTest::newRow("too large") << QString(400, QLatin1Char('9')) << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestNumberText::list_decimal()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);
    const std::optional<double> got = read_list_decimal(text);
    // Compared first: if a text that should read was refused, the slot ends here and the empty
    // optional is not dereferenced.
    QCOMPARE(got.has_value(), reads);
    if (reads)
        QCOMPARE(*got, value);
}

// Counts and percentages of saved tables and Ordo's CSV: one reader for
// both, so a figure a table shows reads back the same from either file.
void TestNumberText::rounded_count_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("value");
    QTest::newRow("whole") << "56" << true << 56;
    QTest::newRow("percent sign") << "56%" << true << 56;
    // Blanks are dropped at the ends and also between the number and its percent sign.
    QTest::newRow("blanks around and before the sign") << " 56 % " << true << 56;
    QTest::newRow("fraction rounded down") << "56.4" << true << 56;
    // 62.5 becomes 63; rounding halves to the even neighbour would give 62.
    QTest::newRow("half rounded away from zero") << "62.5%" << true << 63;
    QTest::newRow("exponent") << "1.5e1" << true << 15;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("largest int") << "2147483647" << true << kIntMax;
    QTest::newRow("one past largest int") << "2147483648" << false << 0;
    // Rounding would give 2147483647, which fits, but the text is refused: the limit holds for the
    // number as written, before rounding. The truncating reader, by contrast, takes 2147483647.99.
    QTest::newRow("a fraction above largest int") << "2147483647.2" << false << 0;
    QTest::newRow("negative") << "-1" << false << 0;
    // This would round to 0, yet it is refused because the number itself is below zero. "-0" above
    // passes, being equal to zero.
    QTest::newRow("small negative fraction") << "-0.2" << false << 0;
    QTest::newRow("percent sign alone") << "%" << false << 0;
    QTest::newRow("two percent signs") << "5%%" << false << 0;
    QTest::newRow("percent sign first") << "%5" << false << 0;
    QTest::newRow("decimal comma") << "56,5" << false << 0;
    QTest::newRow("inf") << "inf" << false << 0;
    // Taking the percent sign off must not open a way in for words that a floating-point parser
    // accepts.
    QTest::newRow("nan") << "nan%" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestNumberText::rounded_count()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(int, value);
    const std::optional<int> got = read_rounded_count(text);
    // The row can fail in both directions, so the message names either the number read or
    // "nothing".
    QVERIFY2(got.has_value() == reads,
             qPrintable(QStringLiteral("%1 read as %2").arg(text, got ? QString::number(*got) : QStringLiteral("nothing"))));
    if (reads)
        QCOMPARE(*got, value);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
