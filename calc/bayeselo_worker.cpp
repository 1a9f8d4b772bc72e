#include "calc/bayeselo_worker.h"

#include "calc/bayeselo_command.h"
#include "calc/bayeselo_convert.h"
#include "calc/bayeselo_convert_detail.h"
#include "calc/bayeselo_phase.h"
#include "calc/calculator.h"
#include "calc/counted_points.h"
#include "calc/games_link.h"
#include "calc/los_readers.h"
#include "calc/run_time.h"
#include "i18n/catalogue.h"
#include "text/file_names.h"
#include "text/scan.h"
#include "text/text_file.h"
#include "tournament/game_reader.h"
#include "tournament/merged_games.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

#include <functional>

namespace {


// Outcome of one step of the run: empty when it went well.
struct Failure {
    bool failed = false;
    bool not_found = false;  // reported as the BayesElo path not being found
    QString message;

    static Failure none() { return {}; }
    static Failure missing() { return {true, true, QString()}; }
    static Failure because(const QString &message) { return {true, false, message}; }
};

// Creates "be_tmp_<generated>.pgn" exclusively in the first of `folders` that
// takes a new file, open for writing in `copy`.
Failure create_temp_pgn(const QStringList &folders, QFile &copy)
{
    QString first_failure;
    bool created = false;
    for (const QString &folder : folders) {
        for (int attempt = 0; !created; ++attempt) {
            copy.setFileName(QDir(folder).filePath(QStringLiteral("be_tmp_") + text::random_name_part()
                                                   + QStringLiteral(".pgn")));
            if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
                created = true;
            else if (!copy.exists() || attempt >= 100)
                break;
        }
        if (created)
            break;
        if (first_failure.isEmpty())
            first_failure = copy.errorString();
    }
    return created ? Failure::none() : Failure::because(first_failure);
}

// Creates a temporary PGN (create_temp_pgn) and copies the PGN's content,
// permission bits and access and modification times into it.
Failure make_temp_copy(const QString &pgn_path, const QStringList &folders, QString *copy_path)
{
    if (!QFileInfo(QFileInfo(pgn_path).absolutePath()).isDir())
        return Failure::missing();
    QFile copy;
    if (Failure created = create_temp_pgn(folders, copy); created.failed)
        return created;
    *copy_path = copy.fileName();

    QFile source(pgn_path);
    if (!source.open(QIODevice::ReadOnly))
        return source.exists() ? Failure::because(source.errorString()) : Failure::missing();
    for (;;) {
        const QByteArray block = source.read(1 << 20);
        if (source.error() != QFileDevice::NoError)
            return Failure::because(source.errorString());
        if (block.isEmpty())
            break;
        if (!write_all(copy, block))
            return Failure::because(copy.errorString());
    }

    // The metadata is a courtesy to BayesElo, not needed to read the games:
    // a file system that refuses it does not stop the run.
    const QFileInfo info(pgn_path);
    copy.setPermissions(info.permissions());
    copy.setFileTime(info.lastRead(), QFileDevice::FileAccessTime);
    copy.setFileTime(info.lastModified(), QFileDevice::FileModificationTime);
    copy.close();
    return Failure::none();
}

// "be_tmp_<generated>.pgn" as a link to the PGN in the first of `folders`
// that takes one; false when none does.
bool link_under_safe_name(const QString &pgn_path, const QStringList &folders, QString *link_path)
{
    for (const QString &folder : folders) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString candidate =
                QDir(folder).filePath(QStringLiteral("be_tmp_") + text::random_name_part() + QStringLiteral(".pgn"));
            const LinkOutcome made = link_games(pgn_path, candidate);
            if (made == LinkOutcome::Made) {
                *link_path = candidate;
                return true;
            }
            if (made != LinkOutcome::NameTaken)
                break;
        }
    }
    return false;
}

// BayesElo only reads the file it is given, and so does the count of points
// after it: a link serves as well as a copy, without copying a large PGN or
// needing its size in free space. A copy only where no link can be made.
Failure give_safe_name(const QString &pgn_path, const QStringList &folders, QString *path)
{
    if (!QFileInfo(QFileInfo(pgn_path).absolutePath()).isDir())
        return Failure::missing();
    if (link_under_safe_name(pgn_path, folders, path))
        return Failure::none();
    return make_temp_copy(pgn_path, folders, path);
}

// Hands the console on line by line as it arrives, with the line ends made
// LF: the lines joined by LF are the whole output with LF line ends, its text
// after the last line end (maybe empty) coming last, once the output ends.
class ConsoleLines
{
public:
    explicit ConsoleLines(std::function<void(const QString &)> emit_line) : _emit(std::move(emit_line)) {}

    // Returns the chunk's text, decoded.
    QString feed(const QByteArray &chunk)
    {
        QString text = _decoder.decode(chunk);
        _pending += text;
        // A CR at the end may be the first half of a CRLF.
        qsizetype usable = _pending.size();
        if (usable > 0 && _pending.at(usable - 1) == QLatin1Char('\r'))
            --usable;
        qsizetype last_end = usable - 1;
        while (last_end >= 0 && _pending.at(last_end) != QLatin1Char('\n') && _pending.at(last_end) != QLatin1Char('\r'))
            --last_end;
        if (last_end < 0)
            return text;
        QStringList done = text::with_lf_line_ends(_pending.first(last_end + 1)).split(QLatin1Char('\n'));
        done.removeLast();
        _pending.remove(0, last_end + 1);
        for (const QString &line : std::as_const(done))
            _emit(line);
        return text;
    }

    void finish()
    {
        _pending += _decoder.decode(QByteArray());
        const QStringList rest = text::with_lf_line_ends(std::exchange(_pending, QString())).split(QLatin1Char('\n'));
        for (const QString &line : rest)
            _emit(line);
    }

private:
    std::function<void(const QString &)> _emit;
    QStringDecoder _decoder{QStringDecoder::Utf8};
    QString _pending;
};

}  // namespace

BayesEloWorker::BayesEloWorker(const QString &exe_, const QString &pgn_, const QString &out_txt_,
                               const QString &anchor_name_, int anchor_elo_, QObject *parent)
    : CalcWorker(parent), exe(exe_), pgn(pgn_), out_txt(out_txt_), anchor_name(anchor_name_),
      anchor_elo(anchor_elo_)
{
}

BayesEloWorker::~BayesEloWorker()
{
    stop_and_wait();
}

QString BayesEloWorker::_build_stdin(const QString &copy_name) const
{
    return bayeselo_script(copy_name, anchor_name, anchor_elo);
}

QString BayesEloWorker::_build_stdin(const QStringList &copy_names) const
{
    return bayeselo_script(copy_names, anchor_name, anchor_elo);
}

void BayesEloWorker::run()
{
    if (stop_requested())
        return;

    const QStringList pgns = _pgns.isEmpty() ? QStringList{pgn} : _pgns;
    const QString pgn_path = QDir::current().absoluteFilePath(pgns.first());
    // Beside the PGN as a rule; a folder that takes no new file (an installed
    // demo, a read-only share) sends the copy beside the output, or else into
    // the system's temporary folder.
    QStringList folders{QFileInfo(pgn_path).absolutePath()};
    const QString out_folder = QFileInfo(QDir::current().absoluteFilePath(out_txt)).absolutePath();
    for (const QString &other : {out_folder, QDir::tempPath()}) {
        if (!folders.contains(other) && QFileInfo(other).isDir())
            folders.append(other);
    }
    // However the run ends, the copies or links go; a failure to remove one
    // is ignored. Removing a link removes that name only, never the PGN, and a
    // symbolic link goes even when the PGN it named has gone.
    struct CopyRemover {
        QStringList paths;
        ~CopyRemover()
        {
            for (const QString &path : std::as_const(paths)) {
                if (const QFileInfo info(path); info.isSymbolicLink() || info.isFile())
                    QFile::remove(path);
            }
        }
    } copies;
    const auto report = [this](const Failure &f) {
        if (f.not_found)
            emit error(i18n::tr(QStringLiteral("err_bayes_missing"), {{QStringLiteral("path"), exe}}));
        else
            emit error(f.message);
    };

    if (_rules.rewrites_games()) {
        if (!QFileInfo(QFileInfo(pgn_path).absolutePath()).isDir()) {
            report(Failure::missing());
            return;
        }
        QFile kept;
        if (const Failure created = create_temp_pgn(folders, kept); created.failed) {
            report(created);
            return;
        }
        copies.paths.append(kept.fileName());
        QStringList absolute;
        for (const QString &p : pgns)
            absolute << QDir::current().absoluteFilePath(p);
        QString why;
        if (!write_kept_games(absolute, _rules, kept, &why, stop_flag())) {
            if (!stop_requested())
                emit error(why);
            return;
        }
        kept.close();
    } else {
        for (const QString &p : pgns) {
            QString made;
            // Every copy lies beside the first: BayesElo reads them by their
            // bare names from one working folder.
            const Failure copied = give_safe_name(QDir::current().absoluteFilePath(p),
                                                  copies.paths.isEmpty() ? folders
                                                                         : QStringList{QFileInfo(copies.paths.first()).absolutePath()},
                                                  &made);
            if (!made.isEmpty())
                copies.paths.append(made);
            if (copied.failed) {
                report(copied);
                return;
            }
        }
    }
    // BayesElo reads the copies by their bare names from where they lie.
    const QString folder = QFileInfo(copies.paths.first()).absolutePath();
    QStringList copy_names;
    qint64 games_size = 0;
    for (const QString &path : std::as_const(copies.paths)) {
        copy_names << QFileInfo(path).fileName();
        games_size += QFileInfo(path).size();
    }

    // A relative program path means the same file as when the user chose it,
    // not one beside the PGN, where the child process starts.
    const bool has_folder = text::has_folder_part(exe);
    const QString program = has_folder ? QDir::current().absoluteFilePath(exe) : exe;

    QProcess proc;
    proc.setProgram(program);
    proc.setWorkingDirectory(folder);
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QIODevice::ReadWrite);
    if (!proc.waitForStarted(-1)) {
        report(program_missing(program) ? Failure::missing() : Failure::because(proc.errorString()));
        return;
    }

    const QString script = _build_stdin(copy_names);
    proc.write(script.toUtf8());
    // Takes effect once everything written so far has gone down the pipe.
    proc.closeWriteChannel();

    // The copies hold the games BayesElo reads: their size is theirs.
    const qint64 limit_ms = _time_limit_ms > 0 ? _time_limit_ms : bayeselo_time_limit_ms(games_size);
    QByteArray output;
    ConsoleLines lines([this](const QString &line) { emit log(line); });
    BayesEloPhase phase(script);
    const auto take = [&] {
        const QByteArray chunk = proc.readAll();
        if (chunk.isEmpty())
            return;
        output += chunk;
        const QString text = lines.feed(chunk);
        if (phase.feed(text))
            emit phase_changed(phase.current());
    };
    QElapsedTimer clock;
    clock.start();
    bool timed_out = false;
    while (proc.state() != QProcess::NotRunning) {
        if (stop_requested() || clock.elapsed() > limit_ms) {
            timed_out = !stop_requested();
            break;
        }
        // Both waits move the other direction along too, so a full output
        // pipe never stalls the script and the script never stalls reading.
        if (proc.bytesToWrite() > 0)
            proc.waitForBytesWritten(POLL_MS);
        else
            proc.waitForReadyRead(POLL_MS);
        take();
    }
    if (stop_requested() || timed_out) {
        proc.kill();
        proc.waitForFinished(-1);
        proc.readAll();
        if (timed_out)
            emit error(Calculator::bayeselo().timeout_message(limit_ms));
        return;
    }
    take();
    lines.finish();

    const QString printed = text::with_lf_line_ends(QString::fromUtf8(output));

    // Killed or dead by a signal: whatever table it printed may be cut
    // short, so nothing of it is taken. Its exit code is not judged: current
    // builds exit 0 even when the PGN is missing.
    if (proc.exitStatus() == QProcess::CrashExit) {
        emit error(i18n::tr(QStringLiteral("err_bayes_crashed")));
        return;
    }

    // The los rows that follow the table are no rows of it.
    const qsizetype los_start = bayeselo_los_start(printed);
    bayeselo::RatingsTable table = bayeselo::read_table(QStringView(printed).first(los_start));
    // The los rows come in the table's order, BayesElo's own.
    QStringList table_names;
    for (const RatingEntry &e : std::as_const(table.entries))
        table_names.append(e.name);
    // A table without points (the classic layout) gives a score rounded to a
    // whole per cent, whose points can be off by a point and more: the games
    // that BayesElo read give them exactly: every file it read, as it read
    // them (the kept games already bear their main names).
    if (table.understood && !table.entries.isEmpty() && !table.exact_points) {
        const GameRead games =
            read_games_merged(copies.paths.first(), copies.paths.mid(1), AliasMap(), {}, stop_flag());
        if (stop_requested())
            return;
        if (games.ok)
            bayeselo::use_counted_points(table.entries, games.table);
    }
    // As Ordo's -t: the games of an engine left out still count for the others.
    if (_rules.min_games > 0) {
        table.entries.removeIf([this](const RatingEntry &e) { return e.played < _rules.min_games; });
    }
    const bayeselo::Conversion converted = bayeselo::lay_out(std::move(table));
    if (!converted.understood) {
        emit log(QStringLiteral("\n") + i18n::tr(QStringLiteral("console_bayes_table")));
        emit finished(QString());
        return;
    }
    if (converted.rating_text.trimmed().isEmpty()) {
        emit log(Calculator::bayeselo().nothing_parsed_line());
        emit finished(QString());
        return;
    }

    // A run stopped while its table was converted writes nothing.
    if (stop_requested())
        return;
    // Replaced in one step, so that a failed write keeps the earlier ranking.
    const TextWrite written = write_file_atomically(out_txt, converted.rating_text.toUtf8(), true);
    if (!written.ok) {
        emit error(written.error);
        return;
    }
    if (const std::optional<CalculatorLos> matrix = read_bayeselo_los(printed.sliced(los_start), table_names))
        emit likelihood(*matrix);
    // The file keeps the rating list layout; the table also gets the margins.
    emit finished(converted.display_text);
}
