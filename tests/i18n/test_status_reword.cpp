// Re-wording the status line into another language keeps what it says.
#include "i18n/catalogue.h"
#include "i18n/status_reword.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using Values = QList<std::pair<QString, QString>>;

// Renders one catalogue text in one language. Called without values it returns the text with its
// {placeholders} still in it, which samples_for depends on to find their names.
QString in(const QString &lang, const QString &key, const Values &values = {})
{
    return i18n::substitute(i18n::lookup(i18n::LANGS(), lang, key), values);
}

// A distinct sample value for each placeholder of the key's French text.
Values samples_for(const QString &key)
{
    Values values;
    // The group captures the name without its braces, so "{path}" gives "path".
    const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)\\}"));
    auto it = placeholder.globalMatch(in(QStringLiteral("fr"), key));
    int n = 7;
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        // A placeholder called n gets a number counted up from 7, while another gets a text with a
        // blank and a hyphen in it, such as "Stock fish-msg" for {msg}. As the name is part of the
        // value, two placeholders that change places show up as a difference.
        values.append({name, name == QLatin1String("n") ? QString::number(n++) : QStringLiteral("Stock fish-") + name});
    }
    return values;
}

}  // namespace

// QtTest runs a slot once for each row that the slot of the same name ending in _data adds.
class TestStatusReword : public QObject
{
    Q_OBJECT

private slots:
    void every_status_text_changes_language_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The French table decides which keys are tested, just as it names the placeholders in
        // samples_for.
        const QStringList keys = i18n::LANGS().value(QStringLiteral("fr")).keys();
        for (const QString &key : keys) {
            if (!key.startsWith(QLatin1String("status_")))
                continue;
            // Each ordered pair is a row of its own, because fr>en has to recognise French wording
            // and en>fr English wording.
            for (const QString &from : i18n::language_codes())
                for (const QString &to : i18n::language_codes())
                    if (from != to)
                        QTest::newRow(qPrintable(key + QLatin1Char(' ') + from + QLatin1Char('>') + to))
                            << key << from << to;
        }
    }

    void every_status_text_changes_language()
    {
        QFETCH(QString, key);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The same values fill the input and the expected text, so the two differ in nothing but
        // the language.
        const Values values = samples_for(key);
        QCOMPARE(i18n::reword_status(in(from, key, values), from, to), in(to, key, values));
    }

    void error_texts_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("error_key");
        QTest::addColumn<QString>("value");
        QTest::newRow("fr>en code") << "fr" << "en" << "err_ordo_code" << "2";
        QTest::newRow("en>de code") << "en" << "de" << "err_ordo_code" << "137";
        // The blank in the path checks that a value is carried over whole and not cut at a space.
        QTest::newRow("de>nl missing") << "de" << "nl" << "err_ordo_missing" << "/tmp/a b/ordo";
        QTest::newRow("es>fr bayes missing") << "es" << "fr" << "err_bayes_missing" << "/x/bayeselo";
    }

    // "Error: {msg}" with a catalogue error in it: both parts change language.
    void error_texts()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, error_key);
        QFETCH(QString, value);
        // The value is offered under both names, so one list serves the code rows and the path
        // rows.
        const Values error_values{{QStringLiteral("code"), value}, {QStringLiteral("path"), value}};
        // The inner error is rendered first and then becomes the msg of the outer text, so
        // reword_status has to translate at two levels.
        const QString shown = in(from, QStringLiteral("status_error"), {{QStringLiteral("msg"), in(from, error_key, error_values)}});
        const QString wanted = in(to, QStringLiteral("status_error"), {{QStringLiteral("msg"), in(to, error_key, error_values)}});
        QCOMPARE(i18n::reword_status(shown, from, to), wanted);
    }

    void texts_that_stay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("to");
        QTest::newRow("fixed French note") << QStringLiteral("BayesElo : aucun résultat parsé.") << "en";
        QTest::newRow("fixed French note, Ordo") << QStringLiteral("Ordo : aucun résultat parsé.") << "de";
        // A null QString equals an empty one in QCOMPARE, so either result passes.
        QTest::newRow("empty") << QString() << "en";
        QTest::newRow("unknown words") << QStringLiteral("quelque chose d'autre") << "es";
    }

    void texts_that_stay()
    {
        QFETCH(QString, text);
        QFETCH(QString, to);
        QCOMPARE(i18n::reword_status(text, QStringLiteral("fr"), to), text);
    }

    // The system's own reason (not a catalogue text) stays inside the new words.
    void system_reason_is_kept()
    {
        // The message is no catalogue text, so only the words around it may change; the expected
        // Dutch line holds the same English reason.
        const QString shown = in(QStringLiteral("fr"), QStringLiteral("status_error"),
                                 {{QStringLiteral("msg"), QStringLiteral("execvp: Permission denied")}});
        QCOMPARE(i18n::reword_status(shown, QStringLiteral("fr"), QStringLiteral("nl")),
                 in(QStringLiteral("nl"), QStringLiteral("status_error"),
                    {{QStringLiteral("msg"), QStringLiteral("execvp: Permission denied")}}));
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp gets its
// meta-object code from there.
QTEST_MAIN(TestStatusReword)
#include "test_status_reword.moc"
