#pragma once

#include "calc/game_rules.h"

#include "tournament/calculator_los.h"
#include "tournament/cross_table.h"
#include "tournament/event_match.h"
#include "tournament/los_tips.h"
#include "tournament/model_errors.h"
#include "tournament/ranked_engine.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class Dialogs;
class QPushButton;
class QThread;
class TournamentWindow;
struct GameRead;

// Keeps the tournament view in step with the ranking shown and the PGN named:
// reads the PGN's games off the user-interface thread (once per file
// version), keeps the ranking's engines that played in them (none when the
// ranking is of another event), feeds the view, enables its button and keeps
// the likelihood of superiority that the ranking table's Elo tooltips show.
// A ranking without errors of its own gets them from the model's covariance,
// worked out off the user-interface thread from the games of its event.
class TournamentHub final : public QObject
{
    Q_OBJECT

public:
    TournamentHub(Dialogs &dialogs, QWidget *main_window, QPushButton *button);
    ~TournamentHub() override;

    // A ranking was shown (best first), or cleared when empty, with the
    // calculator's own likelihood matrix when its run produced one, and the
    // options of the model whose errors it asks for when it has none.
    void follow(const QList<RankedEngine> &ranking, const QString &pgn_path,
                std::shared_ptr<const CalculatorLos> calculator_los = nullptr,
                std::optional<ModelErrorOptions> model = std::nullopt);
    // The PGN field changed: the button follows its readability, and the view
    // holds the ranking against that PGN's games.
    void pgn_changed(const QString &pgn_path);
    // The PGNs read after the one followed, and the aliases their names
    // come under; a change reads the games again.
    void set_sources(const QStringList &more, const AliasMap &aliases);
    // Shows the view, made on first use.
    void open();
    void retranslate();

    TournamentWindow *window() const;
    bool reading() const { return _reading_thread != nullptr; }
    // The games of the ranking's engines in the PGN named; nothing while they
    // are unknown or when the ranking is of another event.
    std::shared_ptr<const CrossTable> cross_table() const { return _match.cross; }
    const EventMatch &event_match() const { return _match; }
    const QList<RankedEngine> &ranking() const { return _ranking; }
    // What the ranking table's Elo cells show as tooltips, by engine name;
    // the same object for the hub's whole life, kept up to date.
    std::shared_ptr<const CellTips> elo_tips() const { return _elo_tips; }
    // The model's errors of the ranking followed, once worked out from the
    // games of its event (not ok when those leave a rating undetermined);
    // nothing before, or when the ranking asked for none.
    std::shared_ptr<const ModelErrors> model_errors() const { return _model; }
    // The model's errors are asked for and on their way: the games are being
    // read, or the covariance worked out.
    bool model_pending() const;

signals:
    // The games of the current PGN are in (or could not be read).
    void games_ready();
    // The model's errors of the ranking are in (ok or not).
    void model_errors_ready();
    // Emitted by the model's thread; connected queued to this object.
    void model_computed(quint64 generation, std::shared_ptr<const ModelErrors> errors);
    // Emitted by the reading thread; connected queued to this object.
    void read_progress(quint64 generation, qint64 done, qint64 total);

private:
    struct FileStamp {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const FileStamp &o) const
        {
            return path == o.path && size == o.size && modified == o.modified;
        }
    };
    static FileStamp stamp_of(const QString &path);

    void _follow_pgn(const QString &pgn_path);
    void _start_read(const FileStamp &stamp);
    void _start_model();
    void _model_done(quint64 generation, const std::shared_ptr<const ModelErrors> &errors);
    void _retire(QThread *thread);
    std::shared_ptr<const CalculatorLos> _los() const;
    void _read_done(quint64 generation, const std::shared_ptr<GameRead> &read);
    bool _games_are_current() const;
    void _rebuild_match();
    void _update_button();
    void _feed_window();

    Dialogs &_dialogs;
    QWidget *_main;
    QPushButton *_button;
    QPointer<TournamentWindow> _window;

    QList<RankedEngine> _ranking;
    std::shared_ptr<const CalculatorLos> _calculator_los;
    QString _pgn_path;
    QStringList _more_paths;
    AliasMap _aliases;
    FileStamp _games_stamp;  // the file the games below were read from
    std::shared_ptr<const ratingcore::GameTable> _games;
    EventMatch _match;
    std::shared_ptr<LosTips> _elo_tips = std::make_shared<LosTips>();
    QString _read_error;
    QString _read_error_path;  // the file whose read failed

    QThread *_reading_thread = nullptr;
    std::shared_ptr<std::atomic<bool>> _stop_reading;
    FileStamp _reading_stamp;
    quint64 _generation = 0;
    QList<QThread *> _stopped_threads;

    std::optional<ModelErrorOptions> _model_options;
    std::shared_ptr<const ModelErrors> _model;
    QThread *_model_thread = nullptr;
    quint64 _model_generation = 0;
};
