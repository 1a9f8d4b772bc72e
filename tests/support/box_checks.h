#pragma once

#include "i18n/catalogue.h"
#include "support/fake_dialogs.h"

#include <QTest>

// A box shown through FakeDialogs: its kind ("warning", "critical",
// "information"), its title as the catalogue gives `title_key` in the current
// language, and its whole text (for a failure, the reason the system gave).
// A macro so that a failure names the test's own line.
#define QCOMPARE_BOX(box, box_kind, title_key, box_text)                                                     \
    do {                                                                                                     \
        const FakeDialogs::Box &shown_box_ = (box);                                                          \
        QCOMPARE(shown_box_.kind, QString(box_kind));                                                        \
        QCOMPARE(shown_box_.title, i18n::tr(title_key));                                                     \
        QCOMPARE(shown_box_.text, QString(box_text));                                                        \
    } while (false)
