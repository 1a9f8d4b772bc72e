/*
 * Derives the pane's size hints from its line height, so that a layout is asked for two lines and
 * may shrink it to one.
 */
#include "app/console_view.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMaxHeight = 120;
constexpr int kLinesAsked = 2;
}  // namespace

ConsoleView::ConsoleView(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setMaximumHeight(kMaxHeight);
}

int ConsoleView::height_for_lines(int lines) const
{
    // Margin and frame count at top and bottom: a margin of 4 and a frame of 1 add 10 px.
    const int margins = int(std::ceil(2 * document()->documentMargin())) + 2 * frameWidth();
    return std::min(kMaxHeight, lines * fontMetrics().lineSpacing() + margins);
}

QSize ConsoleView::sizeHint() const
{
    return {QTextEdit::sizeHint().width(), height_for_lines(kLinesAsked)};
}

QSize ConsoleView::minimumSizeHint() const
{
    return {QTextEdit::minimumSizeHint().width(), height_for_lines(1)};
}
