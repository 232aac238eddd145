#pragma once
// A checkable push button with a one-pixel frame: the hover colour while the
// mouse is over it, blue while checked, black otherwise.
#include <QColor>
#include <QPushButton>

class OvCheckButton : public QPushButton
{
    Q_OBJECT
public:
    explicit OvCheckButton(QWidget *parent = nullptr);

    bool isHovered() const { return hovered; }
    // The frame colour the next paint draws.
    QColor frameColour() const;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool hovered = false;
    QColor checkedColour{0, 160, 233, 255};
    QColor hoverColour{52, 58, 71, 255};
};
