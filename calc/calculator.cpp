/*
 * Holds the fixed descriptions of the two calculators and composes their French console and status
 * texts. Each description is a function-local static, built on the first call and then handed out
 * by reference, so every caller shares one object. Texts meant for the console begin with a line
 * break; the status line and the timeout message do not.
 */
#include "calc/calculator.h"

#include "calc/run_time.h"

// The order of dialog_keys matters: title and text for an empty path, then title and text for a
// path that names no file. The pointers are kept, not the characters, so the strings must outlive
// the object.
Calculator::Calculator(const QString &name_, const char *field_key_, const char *dialog_keys[4],
                       const QString &default_output_, const char *error_title_key_, const char *exit_code_key_,
                       const QString &error_tag_)
    : name(name_),
      field_key(field_key_),
      missing_title_key(dialog_keys[0]),
      missing_text_key(dialog_keys[1]),
      notfound_title_key(dialog_keys[2]),
      notfound_text_key(dialog_keys[3]),
      default_output(default_output_),
      error_title_key(error_title_key_),
      exit_code_key(exit_code_key_),
      error_tag(error_tag_)
{
}

const Calculator &Calculator::ordo()
{
    // Ordo exits 1 on every failure: the empty result says so.
    static const char *dialog_keys[4] = {"dlg_ordo_missing", "dlg_ordo_missing_d", "dlg_ordo_notfound",
                                         "dlg_ordo_notfound_d"};
    static const Calculator ordo{QStringLiteral("Ordo"), "ordo", dialog_keys, QStringLiteral("rating.txt"),
                                 "dlg_ordo_err", "console_ordo_exit", QStringLiteral("ERREUR")};
    return ordo;
}

const Calculator &Calculator::bayeselo()
{
    // BayesElo's exit code says nothing: current builds exit 0 even when the
    // PGN is missing.
    static const char *dialog_keys[4] = {"dlg_bayes_missing", "dlg_bayes_missing_d", "dlg_bayes_notfound",
                                         "dlg_bayes_notfound_d"};
    // The null is exit_code_key: test it before looking it up.
    static const Calculator bayeselo{QStringLiteral("BayesElo"), "bayeselo", dialog_keys,
                                     QStringLiteral("rating_bayeselo.txt"), "dlg_bayes_err", nullptr,
                                     QStringLiteral("ERREUR BayesElo")};
    return bayeselo;
}

// Uses error_tag, not name: for BayesElo the message "x" gives "[ERREUR BayesElo] x".
QString Calculator::error_line(const QString &message) const
{
    return QStringLiteral("\n[") + error_tag + QStringLiteral("] ") + message;
}

QString Calculator::no_result_line() const
{
    return QStringLiteral("\n[") + name + QStringLiteral("] Aucun résultat extrait — voir sortie brute ci-dessus.");
}

QString Calculator::no_result_status() const
{
    return name + QStringLiteral(" : aucun résultat parsé.");
}

QString Calculator::nothing_parsed_line() const
{
    return QStringLiteral("\n[") + name + QStringLiteral("] Aucun résultat parsé depuis la sortie ci-dessus.");
}

// Takes milliseconds, while the text shows seconds.
QString Calculator::timeout_message(qint64 limit_ms) const
{
    return name + QStringLiteral(" timeout (>") + limit_seconds_text(limit_ms) + QStringLiteral(" s)");
}
