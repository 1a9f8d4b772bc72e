// Following a PGN that a tournament manager appends games to: each time the
// files have been quiet after a change, the ranking is worked out again with
// the same calculator and options, and shows its moves.
#include "app/main_window.h"

#include "text/path_rules.h"
#include "app/pgn_follower.h"
#include "i18n/catalogue.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <utility>

QCheckBox *RereRIR::_build_follow(QWidget *parent)
{
    chk_follow = new QCheckBox(parent);
    _worded_texts.add(chk_follow, WordedPart::Text, "chk_follow");
    _follower = new PgnFollower(this);
    chk_follow->setToolTip(_follow_tip());
    connect(chk_follow, &QCheckBox::toggled, this, [this](bool on) { _set_following(on); });
    connect(_follower, &PgnFollower::settled, this, [this](bool afresh) { _on_follow_settled(afresh); });
    connect(_follower, &PgnFollower::lost, this, [this](const QString &path) { _on_follow_lost(path); });
    // Another PGN chosen while following is followed instead, from what it
    // holds now; a text typed on its way to naming a file changes nothing.
    connect(_fle.value(QStringLiteral("pgn")), &QLineEdit::textChanged, this, [this] {
        if (!chk_follow->isChecked())
            return;
        const QStringList pgns = _followed_pgns();
        if (!pgns.isEmpty() && std::all_of(pgns.cbegin(), pgns.cend(), is_regular_file) && pgns != _follower->paths())
            _set_following(true);
    });
    return chk_follow;
}

QString RereRIR::_follow_tip() const
{
    return i18n::tr("tip_follow", {{"seconds", QString::number(_follower->quiet_ms() / 1000.0)}});
}

QStringList RereRIR::_followed_pgns() const
{
    return _pgn_paths();
}

void RereRIR::_set_following(bool on)
{
    _follow_again = false;
    _follow_afresh = false;
    if (!on) {
        _follower->stop();
        return;
    }
    const QStringList pgns = _followed_pgns();
    if (pgns.isEmpty()) {
        const QSignalBlocker quiet(chk_follow);
        chk_follow->setChecked(false);
        dialogs().warning(this, i18n::tr("dlg_pgn_missing"), i18n::tr("dlg_pgn_missing_d"));
        return;
    }
    for (const QString &pgn : pgns) {
        if (!is_regular_file(pgn)) {
            _on_follow_lost(pgn);
            return;
        }
    }
    _follower->start(pgns);
    QStringList names;
    for (const QString &pgn : pgns)
        names.append(base_name(pgn));
    status->showMessage(i18n::tr("status_following", {{"file", names.join(QStringLiteral(", "))}}));
}

void RereRIR::_on_follow_settled(bool afresh)
{
    // A file that shrank or was replaced holds another tournament: its first
    // ranking has no previous one.
    _follow_afresh = _follow_afresh || afresh;
    // Never two runs at once: the change is rated once this run has ended.
    if (_run_active || !btn_run->isEnabled()) {
        _follow_again = true;
        return;
    }
    if (std::exchange(_follow_afresh, false))
        _forget_previous_ranking();
    _follow_run = true;
    _run();
    _follow_run = false;
}

void RereRIR::_follow_after_run()
{
    if (!std::exchange(_follow_again, false) || !_follower->active())
        return;
    // Once the run's end is wholly handled.
    if (!_follow_more_timer) {
        _follow_more_timer = new QTimer(this);
        _follow_more_timer->setSingleShot(true);
        _follow_more_timer->setInterval(0);
        connect(_follow_more_timer, &QTimer::timeout, this, &RereRIR::_follow_once_more);
    }
    _follow_more_timer->start();
}

void RereRIR::_follow_once_more()
{
    if (_follower->active() && !_run_active && btn_run->isEnabled())
        _on_follow_settled(false);
}

void RereRIR::_on_follow_lost(const QString &path)
{
    _follow_again = false;
    _follow_afresh = false;
    _follower->stop();
    {
        const QSignalBlocker quiet(chk_follow);
        chk_follow->setChecked(false);
    }
    status->showMessage(i18n::tr("status_follow_lost", {{"file", base_name(path)}}));
}
