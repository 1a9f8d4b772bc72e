#pragma once

#include "anchors/anchor.h"
#include "app/dialogs.h"
#include "app/settings_store.h"
#include "app/worded_texts.h"
#include "calc/calc_worker.h"
#include "calc/run_progress.h"
#include "results/elided_label.h"
#include "results/rating_list.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class AnchorRow;
class EngineListModel;
struct CalculatorLos;
struct Calculator;
class ConsoleFeed;
class QButtonGroup;
struct PathRow;
class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QGridLayout;
class QHBoxLayout;
struct GameRules;
struct OrdoGames;
class QSplitter;
class QStatusBar;
class QTableWidget;
class QTextEdit;
class QThread;
class QTimer;
class PgnFollower;
class TournamentHub;
struct RatingEntry;
enum class SaveForm;
class QTranslator;
class QWidget;

// The one window: shared state, the panels stacked in one column, the action
// row, the console and the status bar. Each panel's methods live in the source
// file of its own folder, named *_mw.cpp. Where each block below is implemented:
//   start-up, action row, console group, layout, close   app/main_window.cpp
//   files panel, calculation mode, path derivation        app/files_panel_mw.cpp
//   several PGNs (summary, folder, list)                  app/pgn_row_mw.cpp
//   aliases, minimum of games, engines picked             app/games_options_mw.cpp
//   settings                                              app/settings_mw.cpp
//   language bar, re-wording                              i18n/lang_switch_mw.cpp
//   engine list                                           anchors/engine_list_mw.cpp
//   anchors group                                         anchors/anchors_panel_mw.cpp
//   anchors files                                         anchors/anchor_files_actions_mw.cpp
//   calculation (run, copy, ends of a run, console feed)  calc/calc_control_mw.cpp
//   BayesElo run and anchor                               calc/bayeselo_control_mw.cpp
//   results group, display, count label                   results/results_panel_mw.cpp
//   save results, table menu, add as anchor               results/result_actions_mw.cpp
//   moves since the previous ranking                      results/moves_columns_mw.cpp
//   following a PGN                                       app/follow_control_mw.cpp
//     (the copy of its complete games that a run rates)   calc/calc_control_mw.cpp
//   tournament view                                       tournament/tournament_actions_mw.cpp
class RereRIR final : public QMainWindow
{
    Q_OBJECT

public:
    // Null dialogs means the real Qt boxes and choosers.
    explicit RereRIR(std::unique_ptr<Dialogs> dialogs = nullptr);
    ~RereRIR() override;

    // Shared state.
    QSettings settings;
    QStringList _engines;
    CalcWorker *_worker = nullptr;
    QMap<QString, QPushButton *> _flag_btns;
    // The fixed catalogue texts of every panel: the _build_* methods fill it,
    // _retranslate_ui sets it again.
    WordedTexts _worded_texts;
    int _last_n_results = 0;
    // Where the shown errors come from, and whether the rows are an earlier
    // ranking kept after a run or load that gave none.
    ErrorSource _last_errors = ErrorSource::None;
    bool _results_earlier = false;
    int _last_n_engines = 0;
    // "ordo" or "bayeselo", as the settings store it; _calculator() reads it.
    QString _calc_mode = QStringLiteral("ordo");

    // Action row, console, status.
    QPushButton *btn_run = nullptr;
    // Enabled while a calculator runs: ends it without a result.
    QPushButton *_btn_stop = nullptr;
    QPushButton *btn_load_res = nullptr;
    QPushButton *btn_clr = nullptr;
    QGroupBox *_grp_files = nullptr;
    QGroupBox *_grp_anchors = nullptr;
    QGroupBox *_grp_results = nullptr;
    QGroupBox *_grp_console = nullptr;
    QTextEdit *console = nullptr;
    QStatusBar *status = nullptr;
    // Anchors, results and console share the height below the files panel;
    // the user moves the borders between them, and the sizes are remembered.
    QSplitter *_splitter = nullptr;
    // Holds every panel; scrolls when the window is smaller than they need.
    QScrollArea *_content_scroll = nullptr;

    // Files panel and calculation mode.
    QHash<QString, QLineEdit *> _fle;
    // One per row of PATH_ROWS, in its order.
    struct FileRow {
        const PathRow *path_row;
        QLabel *label;
        QLineEdit *field;
        QPushButton *browse;
    };
    QList<FileRow> _file_rows;
    QLabel *_lbl_calculator = nullptr;
    QRadioButton *_rb_ordo = nullptr;
    QRadioButton *_rb_bayeselo = nullptr;
    QButtonGroup *_mode_grp = nullptr;
    QLabel *_mode_badge = nullptr;
    QCheckBox *chk_white = nullptr;
    QCheckBox *_chk_simulations = nullptr;  // adds -s 1000 to Ordo's command line
    QLabel *lbl_engines = nullptr;
    QGroupBox *_grp_bayes_opts = nullptr;
    QLabel *_lbl_bayes_anchor = nullptr;
    QComboBox *_bayes_anchor_combo = nullptr;
    // What the BayesElo anchor list shows; the anchor slots share another.
    EngineListModel *_bayes_engine_list = nullptr;
    QLabel *_lbl_bayes_elo = nullptr;
    QLineEdit *_bayes_anchor_elo = nullptr;
    // What the derivation from the PGN last wrote into the Ordo, BayesElo and
    // output fields, the PGN it derived them from, and the fields the user
    // set by hand since (typed or chosen), which never follow the PGN.
    QHash<QString, QString> _derived_paths;
    QString _derived_pgn;
    QSet<QString> _hand_set_paths;
    // The Ordo and BayesElo paths the window found by itself beside a PGN (or
    // restored as such): while a field holds one, running it asks first.
    QHash<QString, QString> _found_paths;

    // Several PGNs chosen at once: the PGN row shows their summary, and
    // names them while it holds that very text; a path typed or set in its
    // place replaces them.
    QStringList _pgn_files;
    QString _pgn_summary;
    QPushButton *_btn_pgn_folder = nullptr;
    QPushButton *_btn_pgn_edit = nullptr;
    // What the games come with: an aliases file (optional), a minimum of
    // games, engines left out or the only ones kept.
    QLabel *_lbl_aliases = nullptr;
    QLineEdit *_aliases_field = nullptr;
    QPushButton *_btn_aliases = nullptr;
    QLabel *_lbl_min_games = nullptr;
    QSpinBox *_spin_min_games = nullptr;
    QPushButton *_btn_pick_engines = nullptr;
    QStringList _picked_engines;
    bool _only_picked = false;

    // Anchors group.
    QList<AnchorRow *> anchor_rows;
    QPushButton *_btn_pgn = nullptr;
    QPushButton *_btn_csv = nullptr;
    QPushButton *_btn_save_csv = nullptr;
    QPushButton *_btn_clr_anchors = nullptr;
    QScrollArea *_anchors_scroll = nullptr;
    // The one list of engines that every anchor slot shows.
    EngineListModel *_slot_engine_list = nullptr;

    // Results group.
    QTableWidget *table = nullptr;
    ElidedLabel *lbl_count = nullptr;
    QPushButton *_btn_copy = nullptr;
    QPushButton *_btn_save_res = nullptr;
    QPushButton *_btn_tournament = nullptr;
    TournamentHub *_tournament = nullptr;
    // The calculator's own likelihood matrix of the ranking shown, and the
    // one the run in progress has handed over so far; none for a loaded file.
    std::shared_ptr<const CalculatorLos> _shown_los;
    std::shared_ptr<const CalculatorLos> _run_los;

    Dialogs &dialogs() { return *_dialogs; }

    // BayesElo's time limit; 0 keeps the worker's own, which grows with the
    // PGN's size. Tests shorten it.
    qint64 _bayes_time_limit_ms = 0;

    // Start-up and main window.
    void _build_ui();
    void _build_lang_bar(class QBoxLayout *root);
    void _save_layout();
    void _restore_layout();

    // Files panel and calculation mode.
    QGroupBox *_build_files(QWidget *parent);
    // The calculator of the current mode.
    const Calculator &_calculator() const;
    // A path row's text without its surrounding blanks.
    QString _path_text(const QString &key) const;
    void _set_bayeselo_row_visible(bool visible);
    void _on_mode_changed(int id);
    // The texts that name the current mode's calculator: the console's title,
    // the mode badge and the anchors group's note.
    void _word_mode_texts();
    // The chooser of the path row `key`.
    void _browse(const QString &key);
    void _auto_detect_ordo(const QString &text);
    // The PGNs the row names, trimmed, the first one first: the chosen
    // files while the row shows their summary, else the one path typed.
    QStringList _pgn_paths() const;
    QStringList _pgn_paths_for(const QString &text) const;
    // The first of them: the paths that follow the PGN follow its folder.
    QString _first_pgn() const;
    // One file is put in the row as a chosen path; several show as their summary.
    void _set_pgn_files(const QStringList &files);
    void _browse_pgn_folder();
    void _edit_pgn_list();
    // The summary follows the language.
    void _reword_pgn_files();
    // The aliases row and, on the options row, the minimum of games and the
    // engines' choice.
    void _build_games_options(QWidget *group, QGridLayout *grid, int row, QHBoxLayout *options_row);
    void _browse_aliases();
    void _reword_games_options();
    // The aliases file as read and the engines picked; false after an error
    // box when the aliases file cannot be read.
    bool _read_game_rules(GameRules &rules);
    void _pick_engines();
    void _show_picked_engines();
    // Adds `alias` to the aliases file as another name of an engine the user
    // chooses; the file is created beside the first PGN when none is set.
    void _same_engine_as(const QString &alias);
    // Puts a chosen PGN into its field; choosing the same file again derives
    // the other paths again, as a new choice would.
    void _choose_pgn(const QString &path);
    // True when the Ordo, BayesElo or output field may be derived afresh from
    // the PGN: it is empty, or it still holds what the derivation put there.
    bool _follows_pgn(const QString &key) const;
    // Fills the Ordo or BayesElo field with the calculator beside the PGN in
    // `folder`, else the bundled one; returns the status line to show, or the
    // empty text when the field was left alone.
    // Without look_beside only the bundled calculator is tried.
    QString _derive_calculator(const QString &key, const QString &folder, bool look_beside = true);
    // True when `text` is a name the window gives an output by itself (the
    // derived one, or a run's default) in the folder of the PGN last derived from.
    bool _is_pgn_folder_output(const QString &text) const;
    // True when the Ordo or BayesElo field (`key`) holds, as `path`, a program
    // found beside the PGN that the user neither chose nor typed, and that is
    // not the bundled one.
    bool _needs_consent(const QString &key, const QString &path) const;
    // The status line naming what the Ordo or BayesElo field holds: chosen by
    // the user, found beside the PGN, or bundled; empty for anything else.
    QString _calculator_line(const QString &key) const;

    // Settings.
    void _restore_settings();
    void _save_settings();
    void _restore_path(const PathRow &row);
    // Whether the saved path `value` of `row` was set by the user, from its
    // saved flag or, for a store written without flags, from the path itself.
    bool _saved_by_user(const PathRow &row, const QString &value) const;

    // Language.
    void _set_lang(const QString &code);
    void _update_flag_active();
    void _retranslate_ui();
    // Qt's own texts in the current language.
    void _load_qt_translations();

    // Engine list.
    void _set_engines(const QStringList &names);
    // Adds the names the list lacks, keeps it in code-point order and hands
    // it to the anchor slots only (the BayesElo choice and the engine count
    // are left as they are).
    void _add_slot_engines(const QStringList &names);
    void _parse_engines_silent(const QString &pgn_path);
    // Every file's names, aliases under their main name.
    void _parse_engines_silent(const QStringList &pgn_paths);
    void _load_engines_pgn();
    void _load_from_rating_file(const QString &path);

    // Anchors.
    QGroupBox *_build_anchors(QWidget *parent);
    void _clear_anchors();
    // The slot area is as tall as the slots in use (ticked, or holding an
    // engine or an Elo) and one free slot need; the rest scrolls.
    void _fit_anchors_area();
    int _anchor_rows_shown() const;
    QList<Anchor> _get_anchors() const;
    // Warns, naming the first ticked slot whose engine has an Elo that does
    // not read, and returns true: such a slot is never left out in silence.
    bool _refuse_unreadable_anchor();
    void _load_anchors_csv();
    void _parse_load_anchors(const QString &path);
    void _save_anchors();
    // The anchors file chosen last, to load or to save: its choosers open
    // in its folder.
    QString _anchors_file;

    // Calculation.
    void _run();
    void _copy_cmd();
    struct RunPaths {
        QString calculator;
        QString pgn;  // the first PGN
        QString out;
        QStringList pgns;  // every PGN, the first one first
    };
    // The paths a run starts with, the calculator's made absolute: the file
    // checked must be the file started, and a bare name would be looked up on
    // the PATH. Nothing, after a warning box, when the calculator or the PGN
    // names no file.
    std::optional<RunPaths> _run_paths(const Calculator &calculator);
    // False when the calculator at `path` was found beside the PGN and the
    // user, asked, did not agree to run it. The agreement is remembered for
    // that very file.
    bool _consent_to_run(const Calculator &calculator, const QString &path);
    // An empty output becomes the calculator's own list beside the PGN, shown
    // in its row.
    void _default_output(RunPaths &paths, const Calculator &calculator);
    // The engine chosen to anchor BayesElo; empty for none.
    QString _bayes_anchor() const;
    // The anchor a BayesElo run or its copied command gives BayesElo: no
    // name for none. False, after a warning box, when an engine is chosen and
    // its Elo does not read.
    bool _read_bayes_anchor(QString &name, int &elo);
    // The BayesElo branch of _copy_cmd; false when nothing was copied.
    bool _copy_bayeselo_cmd();
    // Warns and returns true when a path the run writes is one it reads.
    bool _refuse_output(const QStringList &written, const QStringList &pgns, const QString &calculator);
    QStringList _build_cmd(const QString &out_txt, const QString &csv, const QString &anchors_path,
                           const std::optional<Anchor> &single_anchor = std::nullopt,
                           const QString &cfs_path = QString(), const OrdoGames *games = nullptr) const;
    void _run_bayeselo();
    // The console feed's add, flush and clear, for the workers and panels.
    void _on_log(const QString &text);
    void _flush_console(int max_lines = -1);
    void _clear_console();
    // The ends of a run, each once the lines before it are shown. exit_code
    // is named in the empty result when the calculator's is judged and not 0.
    void _on_finished(const QString &rating_text, const Calculator &calculator, int exit_code = 0);
    void _on_error(const QString &message, const Calculator &calculator);
    // Stops a running worker, kills its calculator and waits for its thread;
    // nothing is reported (the window is closing).
    void _stop_worker();
    // The stop button: asks the running worker to end its calculator. The
    // run is reported as stopped once its thread has ended, unless it had
    // already reported its own end.
    void _stop_run();
    void _on_stopped(const Calculator &calculator);
    // What every run does as its worker starts: the buttons, the status line
    // `running_key` followed by the elapsed time (`timed_key`) each second,
    // and the report of a stop once the worker's thread has ended.
    void _begin_run(CalcWorker *worker, const Calculator &calculator, const char *running_key,
                    const char *timed_key);
    // The status line of the run going on, with its elapsed time.
    void _show_run_time();
    // Whether the run started last has not yet reported its end (finished,
    // error or stopped); set and read in this thread only.
    bool _run_active = false;
    QElapsedTimer _run_clock;
    // Each second while a run goes on: _show_run_time.
    QTimer *_run_ticker = nullptr;
    const char *_run_timed_key = nullptr;
    // The simulation counter of the Ordo run going on, once its console
    // showed one; the status line then carries it after the elapsed time.
    std::optional<SimulationCount> _run_progress;
    // The command BayesElo works on, while it runs; empty otherwise.
    QString _run_phase;
    void _note_run_progress(const QString &line);
    // A run just started replaces _worker; the old one is deleted once its thread ended.
    void _adopt_worker(CalcWorker *worker);

    // Results.
    QGroupBox *_build_results(QWidget *parent);
    // Returns the number of rows shown; 0 leaves the table as it was.
    // `saved_source` is what a saved table's header says its errors are.
    int _display(const QString &text, std::optional<ErrorSource> saved_source = std::nullopt);
    // The model's errors, once the hub has them, fill the error column of a
    // ranking that has none of its own; the count label follows.
    void _show_model_errors();
    // The count label's text for what the table shows.
    QString _count_text() const;
    // An anchor's word in the error column follows the language.
    void _reword_error_cells();
    // The Elo cells' tooltips, kept by the tournament view's hub.
    std::shared_ptr<const class CellTips> _elo_tips() const;
    // The rows stay, but the count label says they are the earlier ranking.
    void _mark_results_earlier();
    void _load_result_file();
    void _clear_results();
    void _table_context_menu(const QPoint &pos);
    void _add_as_anchor(const QString &name, const QString &elo_text);
    void _save_results();
    // The file "save results" writes in `form`, from the shown texts, with
    // the tournament view's games and chart where the form carries them.
    QByteArray _results_bytes(SaveForm form, const QStringList &headers,
                              const QList<QStringList> &rows) const;

    // What changed since the output's previous ranking: the ranking shown,
    // each entry with its move once a run has compared it with the one
    // before (RatingEntry::rank_change, elo_change, newcomer), and the
    // engines that left it.
    QList<RatingEntry> _shown_entries;
    QStringList _left_engines;
    // After a run into `output`: the moves since the ranking it showed last,
    // in two columns after the ranking's own, and this ranking kept as the
    // next one's previous.
    void _show_moves(const QString &output);
    void _reword_moves();
    // The output's previous ranking is forgotten: its next run starts afresh.
    void _forget_previous_ranking();

    // Following a PGN that a tournament manager appends games to.
    QCheckBox *chk_follow = nullptr;
    PgnFollower *_follower = nullptr;
    QCheckBox *_build_follow(QWidget *parent);
    QString _follow_tip() const;
    // The PGN files a run reads, which are the ones followed.
    QStringList _followed_pgns() const;
    void _set_following(bool on);
    void _on_follow_settled(bool afresh);
    void _on_follow_lost(const QString &path);
    // At each run's end: the run that a change during it asked for.
    void _follow_after_run();
    // The run a change during the last one asked for, if still wanted.
    void _follow_once_more();
    QTimer *_follow_more_timer = nullptr;
    bool _follow_again = false;
    bool _follow_afresh = false;
    // Set while the follower starts a run: a calculator other than the
    // bundled ones is then given a copy of the PGN's complete games only,
    // as it might rate the game being written.
    bool _follow_run = false;
    QString _run_pgn;
    // False, after a box, when the copy could not be written.
    bool _rate_complete_games(RunPaths &paths, const Calculator &calculator);

    // Tournament view.
    QPushButton *_build_tournament(QWidget *parent);
    // Hands the ranking just shown (empty: cleared) to the view and its button.
    // `list_text` is the list shown when its errors are to come from the model.
    void _tournament_follow(const QList<RatingEntry> &entries, const QString &list_text = QString());
    // Hands the view the PGNs after the first and the aliases; returns the first.
    QString _tournament_sources();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Dialogs> _dialogs;
    ConsoleFeed *_console_feed = nullptr;
    // What every end of a run does first, then `wording`: once the lines
    // before it are shown, the run button comes back and the temporary
    // anchors and matrix files go.
    void _end_run(std::function<void()> wording);

    // The temporary anchors file and -C matrix file of the Ordo run in
    // progress, removed when the run ends or is stopped.
    QString _running_anchors_path;
    QString _running_cfs_path;
    // Copies of followed PGNs cut at their last complete game.
    QStringList _running_pgn_copies;
    // The -P list and -x/-i names files of the Ordo run in progress.
    QStringList _running_games_paths;
    void _remove_run_temp_files();
    // Replaced workers waiting for their thread to end before deletion.
    QList<QPointer<QThread>> _retired_workers;
    std::unique_ptr<QTranslator> _qt_translator;
    QString _qt_translator_lang;
};
