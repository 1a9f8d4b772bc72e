// The main window at the sizes people use, styled as the application is: a
// laptop screen shows enough of the ranking, and a small window scrolls its
// content rather than cutting or squeezing it.
#include "support/window_fixture.h"

#include "theme/stylesheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// A rating list of `n` engines in the calculators' layout.
QString rating_list(int n)
{
    QString text = QStringLiteral("\n   # PLAYER                       :  RATING  POINTS  PLAYED   (%)\n");
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("%1 Engine number %2 : %3 %4 %5 %6\n")
                    .arg(i + 1, 4)
                    .arg(i + 1, 2, 10, QLatin1Char('0'))
                    .arg(2800.0 - 10.0 * i, 0, 'f', 1)
                    .arg(20.0 - 0.5 * i, 0, 'f', 1)
                    .arg(40)
                    .arg(int(50 - i));
    return text + QStringLiteral("\nWhite advantage = 0.00\n");
}

void show_at(RereRIR &w, const QSize &size)
{
    w.resize(size);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(w.size(), size);
}

// Ranking rows the user sees whole, from the top of the table.
int rows_seen(const RereRIR &w)
{
    const QRect viewport = w.table->viewport()->rect();
    int seen = 0;
    for (int r = 0; r < w.table->rowCount(); ++r) {
        const QRect row = w.table->visualRect(w.table->model()->index(r, 0));
        if (viewport.contains(QRect(0, row.top(), 1, row.height())))
            ++seen;
    }
    return seen;
}

// The part of `widget` the window shows: its rectangle clipped by every
// ancestor up to the window.
QRect seen_part(const QWidget *widget, const QWidget *window)
{
    QRect part(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        part &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return part;
}

}  // namespace

class TestWindowSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qApp->setStyleSheet(QSS()); }

    void laptop_shows_six_rows_data()
    {
        QTest::addColumn<bool>("bayes");
        QTest::newRow("ordo") << false;
        QTest::newRow("bayeselo") << true;
    }

    void laptop_shows_six_rows()
    {
        QFETCH(bool, bayes);
        WindowFixture fx;
        RereRIR &w = fx.w();
        if (bayes)
            w._rb_bayeselo->click();
        show_at(w, QSize(1280, 700));
        QCOMPARE(w._display(rating_list(24)), 24);
        QApplication::processEvents();
        QTRY_VERIFY2(rows_seen(w) >= 6, qPrintable(QString::number(rows_seen(w))));
        // Nothing scrolls at this size: the content fits the window.
        QCOMPARE(w._content_scroll->verticalScrollBar()->maximum(), 0);
        QCOMPARE(w._content_scroll->horizontalScrollBar()->maximum(), 0);
    }

    void small_window_scrolls_data()
    {
        QTest::addColumn<bool>("bayes");
        QTest::addColumn<QString>("lang");
        QTest::newRow("ordo, fr") << false << QStringLiteral("fr");
        QTest::newRow("bayeselo, fr") << true << QStringLiteral("fr");
        QTest::newRow("ordo, de") << false << QStringLiteral("de");
    }

    // At 640 x 480 every button can be brought into sight whole by scrolling,
    // none is squeezed below its own size or drawn over another, and the
    // ranking keeps a few rows.
    void small_window_scrolls()
    {
        QFETCH(bool, bayes);
        QFETCH(QString, lang);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_lang(lang);
        if (bayes)
            w._rb_bayeselo->click();
        show_at(w, QSize(640, 480));
        QCOMPARE(w._display(rating_list(24)), 24);
        QApplication::processEvents();
        QVERIFY(w._content_scroll->verticalScrollBar()->maximum() > 0);

        QList<QAbstractButton *> buttons;
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
            if (b->isVisibleTo(&w))
                buttons.append(b);
        }
        QVERIFY(buttons.size() > 10);
        QWidget *content = w._content_scroll->widget();
        for (QAbstractButton *b : std::as_const(buttons)) {
            const QString name = b->metaObject()->className() + QStringLiteral(" ") + b->text();
            // A button of fixed width (the clear button's 80 px) needs room
            // for its text; any other its own least size.
            const int needed = b->minimumWidth() == b->maximumWidth()
                ? QFontMetrics(b->font()).horizontalAdvance(b->text())
                : b->minimumSizeHint().width();
            QVERIFY2(b->width() >= needed && b->height() >= b->minimumSizeHint().height(), qPrintable(name));
            // Scrolled to, innermost area first, it shows whole.
            for (QWidget *up = b->parentWidget(); up; up = up->parentWidget()) {
                if (auto *area = qobject_cast<QScrollArea *>(up))
                    area->ensureWidgetVisible(b, 0, 0);
            }
            QApplication::processEvents();
            QCOMPARE(seen_part(b, &w), QRect(b->mapTo(&w, QPoint(0, 0)), b->size()));
            // No two buttons share pixels (the anchor slots' own area aside,
            // whose rows scroll under each other's place).
            const QRect mine(b->mapTo(content, QPoint(0, 0)), b->size());
            for (QAbstractButton *other : std::as_const(buttons)) {
                if (other == b || w._anchors_scroll->widget()->isAncestorOf(other)
                    || w._anchors_scroll->widget()->isAncestorOf(b))
                    continue;
                const QRect theirs(other->mapTo(content, QPoint(0, 0)), other->size());
                QVERIFY2(!mine.intersects(theirs), qPrintable(name + QStringLiteral(" / ") + other->text()));
            }
        }
        QVERIFY2(rows_seen(w) >= 4, qPrintable(QString::number(rows_seen(w))));
        QVERIFY(w.table->viewport()->height() >= 4 * w.table->rowHeight(0));
    }
};

QTEST_MAIN(TestWindowSizes)
#include "test_window_sizes.moc"
