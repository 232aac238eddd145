#pragma once

#include <QComboBox>
#include <functional>

// A combo box that reports focus loss and keeps its current text when its
// list opens, even when the show hook refills the items.
class OvComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit OvComboBox(QWidget* parent = nullptr);

    std::function<void()> aboutToShowPopup;
    std::function<void()> aboutToHidePopup;

    void showPopup() override;
    void hidePopup() override;

signals:
    void focusOut();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
