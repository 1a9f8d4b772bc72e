#pragma once

#include "app/main_window.h"
#include "i18n/catalogue.h"
#include "support/fake_dialogs.h"

#include <QPushButton>
#include <QSettings>
#include <QTest>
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
