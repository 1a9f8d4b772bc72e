#pragma once

#include <QTextEdit>

// The console pane: read-only, never taller than 120 px, and asking for only
// a few lines, so that the height the window has left goes to the ranking.
// The user makes it taller with the splitter above it.
class ConsoleView final : public QTextEdit
{
public:
    explicit ConsoleView(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int height_for_lines(int lines) const;
};
