#pragma once

#include <QComboBox>

// An engine list whose items reach assistive technology only while its pop-up
// is open. Closed, it is one node whose value is its choice, as a screen
// reader says it: with thousands of engines in every list, reading the window
// would otherwise walk every engine of every list.
class EngineCombo final : public QComboBox
{
    Q_OBJECT

public:
    explicit EngineCombo(QWidget *parent = nullptr);

    bool popup_open() const;
    void showPopup() override;
    void hidePopup() override;

private:
    // Announces that the pop-up opened or closed.
    void announce_expanded();

    // The pop-up exists only once it has been shown; asking the combo box for
    // its view before would make one for every list.
    bool _popup_made = false;
};
