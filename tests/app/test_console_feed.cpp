#include "app/console_feed.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

QStringList paragraphs(const QTextEdit &view)
{
    QStringList texts;
    for (QTextBlock b = view.document()->firstBlock(); b.isValid(); b = b.next())
        texts.append(b.text());
    return texts;
}

QStringList numbered(int first, int last)
{
    QStringList lines;
    for (int i = first; i <= last; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return lines;
}

}  // namespace

class TestConsoleFeed : public QObject
{
    Q_OBJECT

private slots:
    // Each flush shows the oldest queued texts, as many as asked, each a
    // paragraph after the ones already shown.
    void flushes_in_arrival_order_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("max_lines");
        QTest::addColumn<QList<QStringList>>("shown");
        QTest::newRow("all at once") << QStringList{"a", "b", "c"} << -1 << QList<QStringList>{{"a", "b", "c"}};
        QTest::newRow("two at a time")
            << QStringList{"a", "b", "c", "d", "e"} << 2
            << QList<QStringList>{{"a", "b"}, {"a", "b", "c", "d"}, {"a", "b", "c", "d", "e"}};
        QTest::newRow("a line break starts a paragraph")
            << QStringList{"x", "\n[end] y", "z"} << 1
            << QList<QStringList>{{"x"}, {"x", "", "[end] y"}, {"x", "", "[end] y", "z"}};
        QTest::newRow("empty texts are paragraphs too")
            << QStringList{"", "a", ""} << 2 << QList<QStringList>{{"", "a"}, {"", "a", ""}};
    }

    void flushes_in_arrival_order()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, max_lines);
        QFETCH(QList<QStringList>, shown);
        QTextEdit view;
        ConsoleFeed feed(&view);
        for (const QString &text : texts)
            feed.add(text);
        QCOMPARE(paragraphs(view), QStringList{QString()});
        for (const QStringList &expected : shown) {
            feed.flush(max_lines);
            QCOMPARE(paragraphs(view), expected);
        }
    }

    // Left alone, the queue empties in batches of 500, each one insertion,
    // and the view follows its last line.
    void timer_shows_a_flood_in_batches()
    {
        QTextEdit view;
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        ConsoleFeed feed(&view);
        QList<int> counts;
        connect(view.document(), &QTextDocument::contentsChanged, this,
                [&] { counts.append(view.document()->blockCount()); });
        const QStringList lines = numbered(1, 1200);
        for (const QString &line : lines)
            feed.add(line);
        QVERIFY(counts.isEmpty());
        QTRY_COMPARE(paragraphs(view), lines);
        QCOMPARE(counts, (QList<int>{500, 1000, 1200}));
        QVERIFY(view.verticalScrollBar()->maximum() > 0);
        QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    }

    // A long output shown at once (the end of a run) is laid out bit by bit
    // after its insertion: the view keeps to the last line meanwhile, until
    // the user scrolls up, and the next text takes it back to the end.
    void view_follows_the_end_of_a_long_text()
    {
        QTextEdit view;
        view.resize(300, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        ConsoleFeed feed(&view);
        QScrollBar *bar = view.verticalScrollBar();
        for (const QString &line : numbered(1, 30000))
            feed.add(line);
        feed.flush();
        // Laid out whole, the text is far taller than what one insertion saw.
        const int tall = 29000 * view.fontMetrics().lineSpacing();
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() >= tall, 20000);
        QCOMPARE(bar->value(), bar->maximum());

        bar->setValue(bar->maximum() / 2);
        feed.add(QStringLiteral("more"));
        feed.add(QStringLiteral("and more"));
        const int kept = bar->value();
        QCOMPARE(kept, bar->maximum() / 2);
        feed.flush();
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    // The end of a run comes after every line queued before it, however the
    // lines are shown; with nothing queued it comes at once.
    void end_comes_after_the_lines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("flush_now");
        QTest::newRow("nothing queued") << 0 << false;
        QTest::newRow("one line, by the timer") << 1 << false;
        QTest::newRow("a flood, by the timer") << 1200 << false;
        QTest::newRow("a flood, flushed at once") << 1200 << true;
    }

    void end_comes_after_the_lines()
    {
        QFETCH(int, lines);
        QFETCH(bool, flush_now);
        QTextEdit view;
        ConsoleFeed feed(&view);
        for (const QString &line : numbered(1, lines))
            feed.add(line);
        QStringList seen_at_end;
        int ends = 0;
        feed.after_lines([&] {
            ++ends;
            seen_at_end = paragraphs(view);
            feed.add(QStringLiteral("\n[end]"));
            feed.flush();
        });
        QCOMPARE(ends, lines == 0 ? 1 : 0);
        if (flush_now)
            feed.flush();
        QTRY_COMPARE(ends, 1);
        const QStringList expected = lines == 0 ? QStringList{QString()} : numbered(1, lines);
        QCOMPARE(seen_at_end, expected);
        QStringList after = lines == 0 ? QStringList{QString()} : numbered(1, lines);
        after << QString() << QStringLiteral("[end]");
        if (lines == 0)
            after.removeFirst();
        QCOMPARE(paragraphs(view), after);
        // The end runs once, not again at the next flush.
        feed.add(QStringLiteral("later"));
        feed.flush();
        QCOMPARE(ends, 1);
    }

    // Clearing drops what waits; the end that waited for it runs then, and
    // the next text starts the view afresh.
    void clear_drops_the_queue_and_runs_the_end()
    {
        QTextEdit view;
        ConsoleFeed feed(&view);
        feed.add(QStringLiteral("shown"));
        feed.flush();
        feed.add(QStringLiteral("dropped"));
        int ends = 0;
        feed.after_lines([&] { ++ends; });
        QCOMPARE(ends, 0);
        feed.clear();
        QCOMPARE(ends, 1);
        QCOMPARE(view.toPlainText(), QString());
        feed.flush();
        QCOMPARE(view.toPlainText(), QString());
        feed.add(QStringLiteral("next"));
        feed.flush();
        QCOMPARE(paragraphs(view), QStringList{QStringLiteral("next")});
        QCOMPARE(ends, 1);
    }
};

QTEST_MAIN(TestConsoleFeed)
#include "test_console_feed.moc"
