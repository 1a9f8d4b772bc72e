#include "calc/calculator.h"

Calculator::Calculator(const QString &name_, const char *error_title_key_, const char *exit_code_key_,
                       const QString &error_tag_)
    : name(name_), error_title_key(error_title_key_), exit_code_key(exit_code_key_), error_tag(error_tag_)
{
}

const Calculator &Calculator::ordo()
{
    // Ordo exits 1 on every failure: the empty result says so.
    static const Calculator ordo{QStringLiteral("Ordo"), "dlg_ordo_err", "console_ordo_exit",
                                 QStringLiteral("ERREUR")};
    return ordo;
}

const Calculator &Calculator::bayeselo()
{
    // BayesElo's exit code says nothing: current builds exit 0 even when the
    // PGN is missing.
    static const Calculator bayeselo{QStringLiteral("BayesElo"), "dlg_bayes_err", nullptr,
                                     QStringLiteral("ERREUR BayesElo")};
    return bayeselo;
}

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

QString Calculator::timeout_message() const
{
    return name + QStringLiteral(" timeout (>300 s)");
}
