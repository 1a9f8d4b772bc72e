#pragma once

#include <QString>

// What the window and the workers say about one calculator: its name, the
// fixed French texts of its console and status lines, and the catalogue key
// of its error box. The two calculators are the only instances.
struct Calculator {
    static const Calculator &ordo();
    static const Calculator &bayeselo();

    QString name;
    // Key of its path row.
    const char *field_key;
    // Catalogue keys of the boxes when its path is empty or names no file
    // (title, then text).
    const char *missing_title_key;
    const char *missing_text_key;
    const char *notfound_title_key;
    const char *notfound_text_key;
    // File name of the rating list beside the PGN when no output is given.
    QString default_output;
    // Catalogue key of the error box's title.
    const char *error_title_key;
    // Catalogue key of the console line naming a non-zero exit code when a
    // run gives no result; null when the exit code is not judged.
    const char *exit_code_key;

    // Console text of a run that ended with `message`, after an empty line.
    QString error_line(const QString &message) const;
    // Console text and status line of a run that gave no ranking.
    QString no_result_line() const;
    QString no_result_status() const;
    // Console text of a ratings table understood but without a row.
    QString nothing_parsed_line() const;
    // The error of a run stopped by its time limit (BayesElo's alone has
    // one), naming that limit.
    QString timeout_message(qint64 limit_ms) const;

private:
    Calculator(const QString &name, const char *field_key, const char *dialog_keys[4],
               const QString &default_output, const char *error_title_key, const char *exit_code_key,
               const QString &error_tag);

    // The tag of the console's error line.
    QString error_tag;
};
