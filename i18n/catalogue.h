#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

// The message catalogue and its lookup. Every worded text of the window comes
// from here; the workers call it from their own threads too.
namespace i18n {

using Table = QHash<QString, QString>;

// Language codes in catalogue order: fr, en, es, nl, de.
const QStringList &language_codes();

// The fixed catalogue: language code -> (key -> text). Read-only after start-up.
const QHash<QString, Table> &LANGS();

// A named value put into a placeholder: a text, or a whole number in decimal.
struct Value {
    Value(const QString &t) : text(t) {}
    Value(const char *t) : text(QString::fromUtf8(t)) {}
    Value(QLatin1String t) : text(t) {}
    Value(int n) : text(QString::number(n)) {}
    Value(long n) : text(QString::number(n)) {}
    Value(long long n) : text(QString::number(n)) {}
    QString text;
};

using Named = std::initializer_list<std::pair<QString, Value>>;

// Looks `key` up in the current language (French when the code is unknown,
// the French text when the table lacks the key, the key itself when French
// lacks it too) and fills the named placeholders in one pass.
QString tr(const QString &key, Named values = {});

// The text of `key` in `langs` for language `code`, with the fallbacks of tr
// and no substitution.
QString lookup(const QHash<QString, Table> &langs, const QString &code, const QString &key);

// Same lookup with the values given as a list built at run time.
QString tr_list(const QString &key, const QList<std::pair<QString, QString>> &values);

// One-pass substitution of {name} placeholders; braces in values stay as they are.
QString substitute(const QString &text, const QList<std::pair<QString, QString>> &values);

// The current language, safe to read from any thread. 'fr' at start-up.
QString current_lang();
void set_current_lang(const QString &code);

}  // namespace i18n
