#pragma once

#include "app/main_window.h"
#include "i18n/catalogue.h"
#include "support/fake_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A window with its own empty settings store and answered dialogs. Each
// instance points QSettings at a fresh temporary folder, never the user's own.
struct WindowFixture {
    QTemporaryDir settings_dir;
    FakeDialogs *dialogs = nullptr;
    std::unique_ptr<RereRIR> window;

    explicit WindowFixture(bool build = true)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir.path());
        i18n::set_current_lang(QStringLiteral("fr"));
        if (build)
            make();
    }

    RereRIR &make()
    {
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        window = std::make_unique<RereRIR>(std::move(fake));
        return *window;
    }

    RereRIR *operator->() { return window.get(); }
    RereRIR &w() { return *window; }

    ~WindowFixture()
    {
        window.reset();
        i18n::set_current_lang(QStringLiteral("fr"));
    }
};

// Waits until the run started last has ended: the run button is back and
// the worker's thread is done.
inline void wait_idle(RereRIR &w, int timeout_ms = 20000)
{
    QTRY_VERIFY_WITH_TIMEOUT(w.btn_run->isEnabled(), timeout_ms);
    QTRY_VERIFY(w._worker && w._worker->isFinished());
}

// Chooses `files` with the PGN row's chooser, as the user picks several.
inline void choose_pgns(WindowFixture &fx, const QStringList &files)
{
    fx.dialogs->file_answers << files.join(QLatin1Char('\n'));
    fx->_file_rows.at(0).browse->click();
}

// Sets the window for a run in `mode` ("ordo" or "bayeselo"): that mode's
// program, then the PGN (one path typed, several through the chooser), the
// output unless `out` is empty (the PGN's folder then gives it), and the
// mode.
inline void set_up_run(WindowFixture &fx, const QString &mode, const QString &program, const QStringList &pgns,
                       const QString &out = QString())
{
    RereRIR &w = fx.w();
    w._fle.value(mode)->setText(program);
    if (pgns.size() == 1)
        w._fle.value(QStringLiteral("pgn"))->setText(pgns.first());
    else
        choose_pgns(fx, pgns);
    if (!out.isEmpty())
        w._fle.value(QStringLiteral("out_txt"))->setText(out);
    if (mode == QLatin1String("bayeselo"))
        w._rb_bayeselo->click();
}
