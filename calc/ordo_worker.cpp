#include "calc/ordo_worker.h"

#include "calc/los_readers.h"
#include "calc/ordo_refusal.h"
#include "i18n/catalogue.h"
#include "text/file_names.h"
#include "text/scan.h"
#include "text/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

#include <functional>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {

// Enough of a file's identity to tell whether a run created or rewrote it.
// Timestamps alone can be too coarse, so size and inode take part as well.
struct FileStamp {
    bool exists = false;
    qint64 size = -1;
    qint64 mtime_ns = 0;
    qint64 ctime_ns = 0;
    quint64 inode = 0;

    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && size == o.size && mtime_ns == o.mtime_ns
               && ctime_ns == o.ctime_ns && inode == o.inode;
    }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};

FileStamp stamp_of(const QString &path)
{
    FileStamp s;
#ifdef Q_OS_LINUX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.size = qint64(st.st_size);
    s.mtime_ns = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctime_ns = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    s.inode = quint64(st.st_ino);
#else
    const QFileInfo fi(path);
    if (!fi.exists())
        return s;
    s.exists = true;
    s.size = fi.size();
    s.mtime_ns = fi.lastModified().toMSecsSinceEpoch() * 1000000;
    s.ctime_ns = fi.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return s;
}

// Decodes the pipe chunk by chunk exactly as if the whole output were decoded
// at once: a multi-byte sequence cut by the end of a chunk waits for the rest.
// (QStringDecoder's own carry-over loses the byte that follows such a cut
// sequence when that sequence turns out to be invalid.) Only a byte-order
// mark opening the output is dropped; one opening a later chunk is text.
class Utf8Chunks
{
public:
    QString decode(const QByteArray &chunk)
    {
        _held += chunk;
        const int keep = text::incomplete_utf8_tail(_held);
        QString text = convert(QByteArrayView(_held.constData(), _held.size() - keep));
        _held = _held.right(keep);
        return text;
    }

    // Bytes still held at the end of the output are undecodable.
    QString finish() { return convert(std::exchange(_held, QByteArray())); }

private:
    QString convert(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return QString();
        if (!_started) {
            _started = true;
            return QString::fromUtf8(bytes);
        }
        return _rest.decode(bytes);
    }

    QByteArray _held;
    bool _started = false;
    QStringDecoder _rest{QStringDecoder::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom};
};

// Cuts decoded console text into lines ending at LF, CR or CRLF. A CR ends
// its line at once; an LF that follows it, even in a later chunk, is then
// swallowed, so a progress line never waits for the next byte.
class LineSplitter
{
public:
    explicit LineSplitter(std::function<void(const QString &)> emit_line) : _emit(std::move(emit_line)) {}

    void feed(const QString &text)
    {
        int start = 0;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\n')) {
                if (_after_cr) {
                    _after_cr = false;
                    start = i + 1;
                    continue;
                }
                end_line(text, start, i);
                start = i + 1;
            } else if (c == QLatin1Char('\r')) {
                end_line(text, start, i);
                start = i + 1;
                _after_cr = true;
                continue;
            }
            _after_cr = false;
        }
        _pending += QStringView(text).mid(start);
    }

    // The pipe has closed: a last line without line end still counts.
    void finish()
    {
        if (!_pending.isEmpty())
            emit_pending();
    }

private:
    void end_line(const QString &text, int start, int end)
    {
        _pending += QStringView(text).mid(start, end - start);
        emit_pending();
    }

    void emit_pending()
    {
        const QString line = std::exchange(_pending, QString());
        _emit(text::without_trailing_spaces(line).toString());
    }

    std::function<void(const QString &)> _emit;
    QString _pending;
    bool _after_cr = false;
};

}  // namespace

OrdoWorker::OrdoWorker(const QStringList &cmd_, const QString &out_txt_, QObject *parent)
    : CalcWorker(parent), cmd(cmd_), out_txt(out_txt_)
{
}

OrdoWorker::~OrdoWorker()
{
    stop_and_wait();
}

void OrdoWorker::run()
{
    if (stop_requested())
        return;

    const QString program = cmd.value(0);
    const FileStamp before = stamp_of(out_txt);

    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(cmd.mid(1));
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.setStandardInputFile(QProcess::nullDevice());
    proc.start(QIODevice::ReadOnly);
    if (!proc.waitForStarted(-1)) {
        if (program_missing(program))
            emit error(i18n::tr(QStringLiteral("err_ordo_missing"), {{QStringLiteral("path"), program}}));
        else
            emit error(proc.errorString());
        return;
    }

    Utf8Chunks decoder;
    OrdoRefusal refusal;
    LineSplitter splitter([this, &refusal](const QString &line) {
        refusal.feed(line);
        emit log(line);
    });
    for (;;) {
        if (stop_requested()) {
            proc.kill();
            proc.waitForFinished(-1);
            return;
        }
        const bool running = proc.state() != QProcess::NotRunning;
        if (running)
            proc.waitForReadyRead(POLL_MS);
        const QByteArray chunk = proc.readAll();
        if (!chunk.isEmpty())
            splitter.feed(decoder.decode(chunk));
        else if (!running)
            break;
    }
    splitter.feed(decoder.finish());
    splitter.finish();

    if (proc.exitStatus() == QProcess::CrashExit) {
        emit error(proc.errorString());
        return;
    }
    const int code = proc.exitCode();
    _exit_code.storeRelease(code);
    // A pool Ordo refused for its connectivity is said in words, whatever the
    // code: the bundled ordo's own, or real Ordo's 1 of every failure.
    if (code != 0 && refusal.refused()) {
        emit error(refusal.message());
        return;
    }
    if (code != 0 && code != 1) {
        emit error(i18n::tr(QStringLiteral("err_ordo_code"), {{QStringLiteral("code"), code}}));
        return;
    }

    // Ordo ends with 1 on several failures without writing its output, so a
    // file that this run did not create or rewrite is an earlier run's result.
    const FileStamp after = stamp_of(out_txt);
    if (!after.exists || after == before) {
        emit finished(QString());
        return;
    }
    const TextRead list = read_text_file(out_txt);
    if (!list.ok) {
        emit error(list.error);
        return;
    }
    if (!_cfs_path.isEmpty()) {
        // A matrix that cannot be read leaves the window's own estimate.
        const TextRead cfs = read_text_file(_cfs_path);
        const std::optional<CalculatorLos> matrix = cfs.ok ? read_ordo_cfs_matrix(cfs.text) : std::nullopt;
        if (matrix)
            emit likelihood(*matrix);
    }
    emit finished(list.text);
}
