// The language bar and re-wording the whole window in the chosen language.
#include "app/main_window.h"

#include "anchors/anchor_row.h"
#include "app/path_rows.h"
#include "i18n/catalogue.h"
#include "i18n/flags.h"
#include "i18n/status_reword.h"
#include "results/table_headers.h"
#include "theme/label_styles.h"
#include "theme/palette.h"
#include "tournament/tournament_hub.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTranslator>

void RereRIR::_build_lang_bar(QBoxLayout *root)
{
    auto *bar = new QHBoxLayout();
    bar->setSpacing(2);
    bar->addStretch();
    for (const Flag &flag : FLAGS) {
        const QString code = QLatin1String(flag.code);
        const QString colour = QLatin1String(flag.colour);
        auto *button = new QPushButton(QLatin1String(flag.label), root->parentWidget());
        button->setObjectName(QStringLiteral("flag_btn"));
        button->setFixedHeight(26);
        button->setToolTip(QString::fromUtf8(flag.tooltip));
        button->setStyleSheet(QStringLiteral("QPushButton#flag_btn { border-bottom: 3px solid %1; }"
                                             "QPushButton#flag_btn[active='true'] { border: 2px solid %2; "
                                             "border-bottom: 3px solid %1; background: %3; }")
                                  .arg(colour, QLatin1String(palette::GOLD), QLatin1String(palette::BGPNL)));
        connect(button, &QPushButton::clicked, this, [this, code] { _set_lang(code); });
        _flag_btns.insert(code, button);
        bar->addWidget(button);
    }
    root->addLayout(bar);
    _update_flag_active();
}

void RereRIR::_set_lang(const QString &code)
{
    const QString before = i18n::current_lang();
    const QString shown = status->currentMessage();
    i18n::set_current_lang(code);
    _load_qt_translations();
    _update_flag_active();
    _retranslate_ui();
    // The status line keeps what it says (a run going on, its outcome, the
    // last action), only in the new words; fixed texts stay as they are.
    if (!shown.isEmpty())
        status->showMessage(i18n::reword_status(shown, before, code));
}

namespace {

// Qt's words for the window's controls, but not the reasons that Qt gives for
// failed file and process operations: those are shown as the system's own
// description of a failure, in the same words whatever the language, like
// the reasons that come straight from the system.
class QtControlsTranslator final : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *disambiguation = nullptr,
                      int n = -1) const override
    {
        static const QSet<QByteArray> kept = {"QIODevice", "QProcess", "QFile", "QFileDevice", "QSaveFile",
                                              "QTemporaryFile", "QFSFileEngine", "QDir", "QLockFile",
                                              "QLibrary", "QSettings", "QLocalSocket", "QAbstractSocket",
                                              "QNativeSocketEngine"};
        if (context && kept.contains(QByteArray(context)))
            return QString();
        return QTranslator::translate(context, source, disambiguation, n);
    }
};

}  // namespace

void RereRIR::_load_qt_translations()
{
    // Qt's own texts (file choosers, message box buttons, context menus of
    // text fields) come from Qt's catalogue for the same language. Without
    // it, or without the file, Qt speaks English.
    const QString lang = i18n::current_lang();
    if (_qt_translator && _qt_translator_lang == lang)
        return;
    std::unique_ptr<QTranslator> next = std::make_unique<QtControlsTranslator>();
    if (!next->load(QStringLiteral("qtbase_") + lang, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        next.reset();
    if (_qt_translator)
        QCoreApplication::removeTranslator(_qt_translator.get());
    _qt_translator = std::move(next);
    _qt_translator_lang = lang;
    if (_qt_translator)
        QCoreApplication::installTranslator(_qt_translator.get());
}

void RereRIR::_update_flag_active()
{
    const QString current = i18n::current_lang();
    for (const Flag &flag : FLAGS) {
        QPushButton *button = _flag_btns.value(QLatin1String(flag.code));
        if (!button)
            continue;
        button->setProperty("active", current == QLatin1String(flag.code) ? "true" : "false");
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

void RereRIR::_retranslate_ui()
{
    _worded_texts.reword();
    _word_mode_texts();
    if (_bayes_anchor_combo->count() > 0)
        _bayes_anchor_combo->setItemText(0, i18n::tr("no_engine_item"));
    for (const FileRow &row : std::as_const(_file_rows))
        row.field->setPlaceholderText(path_row_placeholder(*row.path_row));
    chk_follow->setToolTip(_follow_tip());
    _reword_games_options();
    if (_engines.isEmpty())
        lbl_engines->setText(i18n::tr("lbl_no_engine"));
    _tournament->retranslate();
    table->setHorizontalHeaderLabels(results_table_headers(_last_errors));
    _reword_error_cells();
    _reword_moves();
    for (AnchorRow *row : anchor_rows)
        row->update_lang();
    if (_last_n_results > 0)
        lbl_count->setText(_count_text());
    if (_last_n_engines > 0) {
        lbl_engines->setText(i18n::tr("status_available", {{"n", _last_n_engines}}));
        lbl_engines->setStyleSheet(theme::gold_label_style());
    }
    status->showMessage(i18n::tr("status_ready"));
}
