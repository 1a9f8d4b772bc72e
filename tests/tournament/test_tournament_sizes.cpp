// The tournament window at its default size, styled as the application is:
// a dozen engines' matrices fit without scrolling, the rating chart of many
// engines keeps its Elo axis in sight and its names whole, and the chart's
// picture is sharp enough to print.
#include "support/fake_dialogs.h"
#include "support/files.h"
#include "support/window_fixture.h"

#include "ratingcore/game_table.h"
#include "theme/stylesheet.h"
#include "tournament/tournament_window.h"
#include "tournament/cell_text.h"
#include "tournament/tournament_export.h"
#include "i18n/catalogue.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

const char *const kNames[] = {"Ethereal 13.56_NNUE-A27E", "SlowChess Blitz 2.83 avx2", "Koivisto 7.15_L1",
                              "RubiChess 20220223",       "rofChade 2.321",            "Revenge 20220211",
                              "Nemorino 6.11",            "Minic 3.18",                "Stockfish 15.1",
                              "Berserk 10 x64",           "Caissa 1.8 avx2",           "Seer 2.6.0"};

QString engine_name(int i)
{
    return i < 12 ? QLatin1String(kNames[i]) : QStringLiteral("Engine number %1 of the league").arg(i + 1);
}

QList<RankedEngine> ranking_of(int n)
{
    QList<RankedEngine> ranking;
    for (int i = 0; i < n; ++i)
        ranking.append({engine_name(i), 3000.0 - 7.0 * i, 12.0, 12.0, false, 12.0, 12.0});
    return ranking;
}

// A double round robin of `n` engines, `per_pairing` games each pairing.
std::shared_ptr<const CrossTable> round_robin(int n, int per_pairing)
{
    ratingcore::GameTable games;
    QStringList order;
    for (int i = 0; i < n; ++i)
        order.append(engine_name(i));
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int g = 0; g < per_pairing; ++g)
                games.add_game(games.intern(order.at(g % 2 ? j : i).toStdString()),
                               games.intern(order.at(g % 2 ? i : j).toStdString()),
                               g % 3 == 0 ? ratingcore::Outcome::Draw : ratingcore::Outcome::WhiteWin);
    return std::make_shared<const CrossTable>(CrossTable::build(games, order));
}

// Every text the chart's scene draws.
QStringList scene_texts(QChartView *view)
{
    QStringList texts;
    for (QGraphicsItem *item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
        else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            texts.append(simple->text());
    }
    return texts;
}

QRect rect_in(const QWidget *widget, const QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

}  // namespace

class TestTournamentSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qApp->setStyleSheet(QSS()); }

    void twelve_engines_fit_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("per_pairing");
        QTest::addColumn<bool>("score_only");  // cells show the score in per cent
        QTest::newRow("cross table, 4 games a pairing") << 0 << 4 << false;
        QTest::newRow("cross table, 9 games a pairing") << 0 << 9 << false;
        QTest::newRow("cross table, 20 games a pairing") << 0 << 20 << true;
        QTest::newRow("cross table, 100 games a pairing") << 0 << 100 << true;
        QTest::newRow("cross table, 1000 games a pairing") << 0 << 1000 << true;
        QTest::newRow("likelihood") << 1 << 4 << false;
    }

    // At the default 900 x 600 a dozen engines' matrix shows whole: no
    // scroll bar, every cell's text within its column, every column header
    // a rank whose name is in its tooltip.
    void twelve_engines_fit()
    {
        QFETCH(int, tab);
        QFETCH(int, per_pairing);
        QFETCH(bool, score_only);
        WindowFixture fx(false);
        FakeDialogs fake;
        TournamentWindow view(fake, nullptr);
        view.set_ranking(ranking_of(12));
        const std::shared_ptr<const CrossTable> games = round_robin(12, per_pairing);
        view.set_games(games);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.size(), QSize(900, 600));
        view.tabs->setCurrentIndex(tab);
        QTableView *table = tab == 0 ? view.cross_view : view.los_view;
        QApplication::processEvents();
        QAbstractItemModel *m = table->model();
        QCOMPARE(m->rowCount(), 12);
        QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(table->verticalScrollBar()->maximum(), 0);
        const int last = m->columnCount() - 1;
        QVERIFY(table->columnViewportPosition(last) + table->columnWidth(last) <= table->viewport()->width());
        for (int c = 0; c < m->columnCount(); ++c) {
            if (c < 12) {
                QCOMPARE(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), QString::number(c + 1));
                QCOMPARE(m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), engine_name(c));
            }
            for (int r = 0; r < 12; ++r) {
                const QString text = m->data(m->index(r, c)).toString();
                QVERIFY2(table->fontMetrics().horizontalAdvance(text) + 4 <= table->columnWidth(c),
                         qPrintable(text));
            }
        }
        if (tab == 0) {
            // Where the cells show the score, the line under the table says
            // so and each tooltip gives the points over the games.
            QCOMPARE(view.lbl_cross_cells->isVisible(), score_only);
            if (score_only)
                QCOMPARE(view.lbl_cross_cells->text(), i18n::tr("lbl_cross_score_cells"));
            for (const auto &[r, c] : {std::pair{0, 1}, std::pair{5, 2}, std::pair{11, 0}, std::pair{3, 12}}) {
                const HeadToHead h = c == 12 ? games->total(r) : games->at(r, c);
                QCOMPARE(m->data(m->index(r, c)).toString(), score_only ? cross_score_text(h) : cross_cell_text(h));
                const QString tip = m->data(m->index(r, c), Qt::ToolTipRole).toString();
                QCOMPARE(tip.startsWith(cross_cell_text(h) + QLatin1Char('\n')), score_only);
                QVERIFY2(tip.contains(QString::number(qulonglong(h.draws))), qPrintable(tip));
            }
        }
        // The names are whole in the row header.
        for (int r = 0; r < 12; ++r) {
            const QString label = m->headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
            QVERIFY(label.endsWith(engine_name(r)));
            QVERIFY(table->verticalHeader()->fontMetrics().horizontalAdvance(label)
                    < table->verticalHeader()->width());
        }
    }

    // Four hundred engines: the rows scroll, the Elo scale stays in sight
    // under them, aligned with their grid, and every name is drawn whole.
    void many_engines_keep_scale_and_names()
    {
        WindowFixture fx(false);
        FakeDialogs fake;
        TournamentWindow view(fake, nullptr);
        const QList<RankedEngine> ranking = ranking_of(400);
        view.set_ranking(ranking);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.tabs->setCurrentIndex(2);
        QApplication::processEvents();
        auto *area = qobject_cast<QScrollArea *>(view.chart_view->parentWidget()->parentWidget());
        QVERIFY(area);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        const QRect page = rect_in(view.tabs->currentWidget(), &view);
        for (int at : {0, area->verticalScrollBar()->maximum() / 2, area->verticalScrollBar()->maximum()}) {
            area->verticalScrollBar()->setValue(at);
            QApplication::processEvents();
            QVERIFY(view.scale_view->isVisible());
            QVERIFY(page.contains(rect_in(view.scale_view, &view)));
        }
        // The scale's numbers stand under the rows' grid.
        QTRY_VERIFY(std::abs(view.scale_view->chart()->plotArea().left() - view.chart_view->chart()->plotArea().left())
                    < 1.0);
        QVERIFY(std::abs(view.scale_view->chart()->plotArea().right()
                         - view.chart_view->chart()->plotArea().right())
                < 1.0);
        bool numbers = false;
        for (const QString &text : scene_texts(view.scale_view))
            numbers = numbers || (text.toInt() >= 2000 && text.toInt() <= 3100);
        QVERIFY(numbers);
        const QStringList drawn = scene_texts(view.chart_view);
        for (int i = 0; i < ranking.size(); ++i) {
            const QString label = QString::number(i + 1) + QStringLiteral(". ") + ranking.at(i).name;
            QVERIFY2(drawn.contains(label), qPrintable(label));
        }
        // Rows far enough apart for a line of text each.
        QVERIFY(view.chart_view->chart()->plotArea().height() / ranking.size()
                >= view.fontMetrics().height());
    }

    void legend_only_with_anchors_data()
    {
        QTest::addColumn<bool>("anchor");
        QTest::newRow("no anchor") << false;
        QTest::newRow("an anchor") << true;
    }

    // A legend naming only "engine" says nothing; with an anchor it tells
    // the two marks apart.
    void legend_only_with_anchors()
    {
        QFETCH(bool, anchor);
        WindowFixture fx(false);
        FakeDialogs fake;
        TournamentWindow view(fake, nullptr);
        QList<RankedEngine> ranking = ranking_of(6);
        ranking[2].anchor = anchor;
        view.set_ranking(ranking);
        QCOMPARE(view.chart_view->chart()->legend()->isVisible(), anchor);
    }

    void png_export_data()
    {
        QTest::addColumn<bool>("light");
        QTest::newRow("dark") << false;
        QTest::newRow("light, for printing") << true;
    }

    // The PNG has twice the chart's pixels each way, scale included, and
    // its background follows the light option.
    void png_export()
    {
        QFETCH(bool, light);
        WindowFixture fx(false);
        FakeDialogs fake;
        TournamentWindow view(fake, nullptr);
        view.set_ranking(ranking_of(12));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.tabs->setCurrentIndex(2);
        view.chk_light->setChecked(light);
        QApplication::processEvents();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chart.png"));
        fake.file_answers << path;
        view.btn_png->click();
        QVERIFY(fake.boxes.isEmpty());
        const QImage image(path);
        QVERIFY(!image.isNull());
        const QSize logical(view.chart_view->width(), view.chart_view->height() + view.scale_view->height());
        QVERIFY(logical.width() > 400 && logical.height() > 300);
        QCOMPARE(image.size(), logical * 2);
        // A corner of the picture is the chart's background.
        const QColor corner = image.pixelColor(4, 4);
        if (light)
            QVERIFY2(corner.lightness() > 240, qPrintable(corner.name()));
        else
            QVERIFY2(corner.lightness() < 40, qPrintable(corner.name()));
        QCOMPARE(image.pixelColor(4, image.height() - 4).lightness() > 240, light);
    }

    // Few engines keep points over games, however many games a pairing, as
    // long as they fit; the score shown or not, the CSV keeps points and
    // games in columns of their own.
    void points_over_games_while_they_fit_data()
    {
        QTest::addColumn<int>("engines");
        QTest::addColumn<bool>("score_only");
        QTest::newRow("4 engines") << 4 << false;
        QTest::newRow("12 engines") << 12 << true;
    }

    void points_over_games_while_they_fit()
    {
        QFETCH(int, engines);
        QFETCH(bool, score_only);
        WindowFixture fx(false);
        FakeDialogs fake;
        TournamentWindow view(fake, nullptr);
        view.set_ranking(ranking_of(engines));
        const std::shared_ptr<const CrossTable> games = round_robin(engines, 1000);
        view.set_games(games);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QApplication::processEvents();
        QCOMPARE(view.lbl_cross_cells->isVisible(), score_only);
        const HeadToHead h = games->at(0, 1);
        QCOMPARE(view.cross_view->model()->data(view.cross_view->model()->index(0, 1)).toString(),
                 score_only ? cross_score_text(h) : cross_cell_text(h));
        QTRY_COMPARE(view.cross_view->horizontalScrollBar()->maximum(), 0);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cross.csv"));
        fake.file_answers << path;
        view.btn_cross_csv->click();
        QVERIFY(fake.boxes.isEmpty());
        QCOMPARE(read_bytes(path), cross_table_csv(*games, i18n::tr("col_total")));
    }
};

QTEST_MAIN(TestTournamentSizes)
#include "test_tournament_sizes.moc"
