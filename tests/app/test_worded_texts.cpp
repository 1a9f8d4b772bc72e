/*
 * Checks that a text registered with WordedTexts is put on its widget at once, and again by
 * reword() after the language has changed. make_widget builds the widget a data row asks for, and
 * shown() reads it back through Qt's own accessors, as a check on worded_part_text. Switching the
 * language alone changes no widget, so a test calls reword() before it compares. The current
 * language is shared by all the tests, and cleanup() sets it back after each.
 */
#include "app/worded_texts.h"
#include "i18n/catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A widget of the kind named, without parent.
std::unique_ptr<QWidget> make_widget(const QString &kind)
{
    if (kind == QLatin1String("label"))
        return std::make_unique<QLabel>();
    if (kind == QLatin1String("button"))
        return std::make_unique<QPushButton>();
    if (kind == QLatin1String("check"))
        return std::make_unique<QCheckBox>();
    if (kind == QLatin1String("group"))
        return std::make_unique<QGroupBox>();
    if (kind == QLatin1String("field"))
        return std::make_unique<QLineEdit>();
    // Any kind not matched above ends here, "combo" among them.
    return std::make_unique<QComboBox>();
}

// What the widget shows for `part`, read through its own accessors.
QString shown(QWidget *widget, WordedPart part)
{
    // The widget must have the part asked for, as the casts below count on it. Pairs that do not
    // match are read with worded_part_text alone.
    switch (part) {
    case WordedPart::WindowTitle:
        return widget->windowTitle();
    case WordedPart::Text:
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        // Push buttons and check boxes share this base class, so one cast serves both.
        return qobject_cast<QAbstractButton *>(widget)->text();
    case WordedPart::Title:
        return qobject_cast<QGroupBox *>(widget)->title();
    case WordedPart::ToolTip:
        return widget->toolTip();
    case WordedPart::Placeholder:
        return qobject_cast<QLineEdit *>(widget)->placeholderText();
    case WordedPart::AccessibleName:
        return widget->accessibleName();
    }
    return QString();
}

}  // namespace

class TestWordedTexts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row, a failed one included, so a language left set by one
    // row does not reach the next.
    void cleanup() { i18n::set_current_lang(QStringLiteral("fr")); }

    void set_at_once_and_again_on_switch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<WordedPart>("part");
        QTest::newRow("window title") << "group" << WordedPart::WindowTitle;
        QTest::newRow("label text") << "label" << WordedPart::Text;
        QTest::newRow("button text") << "button" << WordedPart::Text;
        QTest::newRow("check box text") << "check" << WordedPart::Text;
        QTest::newRow("group title") << "group" << WordedPart::Title;
        QTest::newRow("button tooltip") << "button" << WordedPart::ToolTip;
        QTest::newRow("field placeholder") << "field" << WordedPart::Placeholder;
        QTest::newRow("drop-down's accessible name") << "combo" << WordedPart::AccessibleName;
    }

    void set_at_once_and_again_on_switch()
    {
        QFETCH(QString, kind);
        QFETCH(WordedPart, part);
        std::unique_ptr<QWidget> widget = make_widget(kind);
        WordedTexts texts;
        // Set before add(), which writes the text in the language current at that moment.
        i18n::set_current_lang(QStringLiteral("fr"));
        texts.add(widget.get(), part, "btn_clear");
        QCOMPARE(shown(widget.get(), part), i18n::tr("btn_clear"));
        QCOMPARE(worded_part_text(widget.get(), part), i18n::tr("btn_clear"));

        i18n::set_current_lang(QStringLiteral("de"));
        // tr() already answers in German here while the widget still shows French, so the texts
        // must differ until reword() runs.
        QVERIFY(shown(widget.get(), part) != i18n::tr("btn_clear"));
        texts.reword();
        QCOMPARE(shown(widget.get(), part), i18n::tr("btn_clear"));
        // The literal proves that the German text is really in use; comparing with tr() alone
        // would also pass if both sides gave the same wrong text.
        QCOMPARE(worded_part_text(widget.get(), part), QStringLiteral("✕ Löschen"));
        // Rewording must reuse the registered entry and not add a second one.
        QCOMPARE(texts.texts().size(), 1);
        QCOMPARE(texts.texts().first().widget.data(), widget.get());
    }

    void a_part_the_widget_lacks_reads_empty_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<WordedPart>("part");
        QTest::newRow("group's text") << "group" << WordedPart::Text;
        QTest::newRow("label's title") << "label" << WordedPart::Title;
        QTest::newRow("button's placeholder") << "button" << WordedPart::Placeholder;
    }

    void a_part_the_widget_lacks_reads_empty()
    {
        QFETCH(QString, kind);
        QFETCH(WordedPart, part);
        std::unique_ptr<QWidget> widget = make_widget(kind);
        WordedTexts texts;
        texts.add(widget.get(), part, "btn_clear");
        // A key registered on the wrong part shows nowhere, which the window's
        // language test sees as a text that does not follow.
        QCOMPARE(worded_part_text(widget.get(), part), QString());
        // Every widget has a window title and a tooltip, so a text for a part that is lacking
        // could have ended up there.
        QVERIFY(widget->windowTitle().isEmpty());
        QVERIFY(widget->toolTip().isEmpty());
    }

    void a_widget_gone_is_passed_over()
    {
        WordedTexts texts;
        auto kept = std::make_unique<QLabel>();
        auto gone = std::make_unique<QLabel>();
        texts.add(gone.get(), WordedPart::Text, "btn_clear");
        texts.add(kept.get(), WordedPart::Text, "btn_run");
        // The destroyed label was registered first, so reword() meets its entry before the living
        // one and has to go on past it.
        gone.reset();
        i18n::set_current_lang(QStringLiteral("en"));
        texts.reword();
        QCOMPARE(kept->text(), i18n::tr("btn_run"));
        // The entry stays in the list; only its pointer has become null.
        QVERIFY(texts.texts().first().widget.isNull());
    }
};

QTEST_MAIN(TestWordedTexts)
#include "test_worded_texts.moc"
