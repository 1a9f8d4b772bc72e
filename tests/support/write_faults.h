#pragma once

#include "support/earlier_files.h"
#include "support/fake_dialogs.h"
#include "support/files.h"
#include "support/os_state.h"
#include "support/window_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <memory>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

// Writes past `bytes` fail with EFBIG in this process and in the calculators
// it starts: a write failure that needs no privilege.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &_saved) != 0)
            return;
        _handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = _saved;
        small.rlim_cur = bytes;
        _on = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        if (_on)
            setrlimit(RLIMIT_FSIZE, &_saved);
        if (_handler != SIG_ERR)
            std::signal(SIGXFSZ, _handler);
    }
    bool on() const { return _on; }

private:
    rlimit _saved{};
    void (*_handler)(int) = SIG_ERR;
    bool _on = false;
};

// The four ways a file that holds an earlier version can refuse to be
// replaced: two of a read-only place, two of a full disk.
enum class WriteFault { ParentIsFile, Immutable, FullDisk, SizeLimit };
Q_DECLARE_METATYPE(WriteFault)

class Unwritable
{
public:
    // Writes `earlier` to parent/name (on the small disk: parent/small_disk/name)
    // and sets up the fault.
    Unwritable(WriteFault fault, const QString &parent, const QString &name, const QByteArray &earlier)
        : folder(fault == WriteFault::FullDisk ? parent + QStringLiteral("/small_disk") : parent), _fault(fault)
    {
        if (fault == WriteFault::FullDisk) {
            QDir().mkpath(folder);
            _mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                               MS_NOSUID | MS_NODEV, "size=64k")
                       == 0;
            if (!_mounted) {
                skip_reason = QStringLiteral("no tmpfs can be mounted here: ") + system_text(errno);
                return;
            }
        }
        earlier_path = folder + QLatin1Char('/') + name;
        target = earlier_path;
        if (!write_bytes(earlier_path, earlier)) {
            skip_reason = QStringLiteral("cannot write ") + earlier_path;
            return;
        }
        switch (fault) {
        case WriteFault::ParentIsFile:
            target = earlier_path + QStringLiteral("/") + name;
            expected_error = system_text(ENOTDIR);
            break;
        case WriteFault::Immutable:
            _immutable = set_immutable(earlier_path, true);
            if (!_immutable)
                skip_reason = QStringLiteral("the immutable flag cannot be set here: ") + system_text(errno);
            break;
        case WriteFault::FullDisk:
            fill_disk();
            expected_error = system_text(ENOSPC);
            break;
        case WriteFault::SizeLimit:
            expected_error = system_text(EFBIG);
            break;
        }
    }

    ~Unwritable()
    {
        _limit.reset();
        if (_immutable)
            set_immutable(earlier_path, false);
        if (_mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }

    // The size limit holds only from here, around the action under test.
    bool arm(rlim_t limit)
    {
        if (_fault != WriteFault::SizeLimit)
            return true;
        _limit = std::make_unique<FileSizeLimit>(limit);
        return _limit->on();
    }
    void disarm() { _limit.reset(); }

    QString folder;          // where a leftover would show
    QString earlier_path;    // must keep its bytes
    QString target;          // the path handed to the window
    QString expected_error;  // the system's description the box must carry; empty: any text
    QString skip_reason;     // not empty when this fault cannot be made here

private:
    void fill_disk()
    {
        QFile filler(folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            skip_reason = QStringLiteral("cannot fill the small disk");
            return;
        }
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
        struct statvfs fs {};
        if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0 || fs.f_bavail != 0)
            skip_reason = QStringLiteral("the small disk did not fill up");
    }

    WriteFault _fault;
    bool _mounted = false;
    bool _immutable = false;
    std::unique_ptr<FileSizeLimit> _limit;
};

inline QList<QPair<const char *, WriteFault>> write_faults()
{
    return {{"read-only: parent is a regular file", WriteFault::ParentIsFile},
            {"read-only: immutable file", WriteFault::Immutable},
            {"disk full: 64 KiB tmpfs", WriteFault::FullDisk},
            {"disk full: file size limit", WriteFault::SizeLimit}};
}

inline void add_write_fault_rows()
{
    QTest::addColumn<WriteFault>("fault");
    for (const auto &[name, fault] : write_faults())
        QTest::newRow(name) << fault;
}

// A refused save: the earlier file keeps its bytes, one critical box carries
// the system's reason, the status line is untouched ("before") and the folder
// holds what it held.
inline void check_save_refused(const Unwritable &saved, const QByteArray &earlier, WindowFixture &fx,
                        const QStringList &files)
{
    QCOMPARE(read_bytes(saved.earlier_path), earlier);
    QCOMPARE(fx.dialogs->boxes.size(), 1);
    const FakeDialogs::Box box = fx.dialogs->boxes.at(0);
    QCOMPARE(box.kind, QStringLiteral("critical"));
    QCOMPARE(box.title, QStringLiteral("Erreur sauvegarde"));
    QVERIFY(!box.text.isEmpty());
    QVERIFY2(box.text.contains(saved.expected_error), qPrintable(box.text));
    QCOMPARE(fx.w().status->currentMessage(), QStringLiteral("before"));
    QCOMPARE(entries(saved.folder), files);
}
