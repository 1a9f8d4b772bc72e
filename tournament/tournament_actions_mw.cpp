// The tournament view's hooks in the main window: its button in the results
// bar, and the ranking it follows.
#include "app/main_window.h"

#include "anchors/engine_list_model.h"
#include "calc/calculator.h"
#include "calc/game_rules.h"
#include "i18n/catalogue.h"
#include "results/rating_list.h"
#include "text/text_file.h"
#include "tournament/model_errors.h"
#include "tournament/tournament_hub.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>


QPushButton *RereRIR::_build_tournament(QWidget *parent)
{
    _btn_tournament = new QPushButton(i18n::tr("btn_tournament"), parent);
    _btn_tournament->setToolTip(i18n::tr("tip_tournament"));
    _tournament = new TournamentHub(dialogs(), this, _btn_tournament);
    connect(_btn_tournament, &QPushButton::clicked, this, [this] { _tournament->open(); });
    connect(_fle.value(QStringLiteral("pgn")), &QLineEdit::textChanged, this,
            [this] { _tournament->pgn_changed(_tournament_sources()); });
    connect(_aliases_field, &QLineEdit::editingFinished, this,
            [this] { _tournament->pgn_changed(_tournament_sources()); });
    // The model's errors come once the games are read and the covariance is
    // worked out; a read that gives none ends the wait as well.
    connect(_tournament, &TournamentHub::model_errors_ready, this, [this] { _show_model_errors(); });
    connect(_tournament, &TournamentHub::games_ready, this, [this] { _show_model_errors(); });
    return _btn_tournament;
}

std::shared_ptr<const CellTips> RereRIR::_elo_tips() const
{
    return _tournament->elo_tips();
}

void RereRIR::_tournament_follow(const QList<RatingEntry> &entries, const QString &list_text)
{
    QSet<QString> anchors;
    if (&_calculator() == &Calculator::bayeselo()) {
        if (const QString anchor = chosen_engine(_bayes_anchor_combo); !anchor.isEmpty())
            anchors.insert(anchor);
    } else {
        for (const Anchor &a : _get_anchors())
            anchors.insert(a.name);
    }

    QList<RankedEngine> ranking;
    ranking.reserve(entries.size());
    for (int i : rating_order(entries)) {
        const RatingEntry &e = entries.at(i);
        RankedEngine r;
        r.name = e.name;
        r.elo = e.elo;
        r.err_plus = e.err_plus;
        r.err_minus = e.err_minus;
        r.anchor = e.anchor || anchors.contains(e.name);
        // A rating the list says was fixed has no error to draw.
        if (e.anchor) {
            r.shown_plus = r.shown_minus = std::nullopt;
        } else if (e.err_plus && e.err_minus) {
            r.shown_plus = e.err_plus;
            r.shown_minus = e.err_minus;
        }
        ranking.append(r);
    }
    // BayesElo's lists carry their margins; a list without errors is Ordo's.
    std::optional<ModelErrorOptions> model;
    if (!list_text.isEmpty())
        model = model_error_options(list_text, entries,
                                    &_calculator() == &Calculator::bayeselo() ? QList<Anchor>() : _get_anchors());
    _tournament->follow(ranking, _tournament_sources(), _shown_los, std::move(model));
}

QString RereRIR::_tournament_sources()
{
    QStringList more = _pgn_paths();
    QString first = more.isEmpty() ? QString() : more.takeFirst();
    AliasMap aliases;
    const QString path = _aliases_field->text().trimmed();
    if (!path.isEmpty()) {
        const TextRead read = read_text_file(path);
        if (read.ok)
            aliases = read_aliases(read.text);
    }
    _tournament->set_sources(more, aliases);
    return first;
}
