#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// Which of a widget's texts a catalogue key gives.
enum class WordedPart { WindowTitle, Text, Title, ToolTip, Placeholder, AccessibleName };

// One fixed catalogue text that a widget shows.
struct WordedText {
    QPointer<QWidget> widget;
    WordedPart part;
    const char *key;
};

// The window's fixed catalogue texts, in one table: each is registered once
// where its widget is built, which sets it, and is set again on every switch
// of language. Texts that depend on state (counts, the mode, a path) are not
// kept here.
class WordedTexts
{
public:
    // Sets the text in the current language and keeps it for the next switch.
    void add(QWidget *widget, WordedPart part, const char *key);
    // Sets every registered text again in the current language.
    void reword() const;
    const QList<WordedText> &texts() const { return _texts; }

private:
    QList<WordedText> _texts;
};

// The text `part` of `widget`; the empty text for a part the widget lacks
// (a title for a label, a placeholder for a button).
QString worded_part_text(const QWidget *widget, WordedPart part);
void set_worded_part_text(QWidget *widget, WordedPart part, const QString &text);
