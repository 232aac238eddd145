#pragma once
// A scroll bar that paints from the picture kept for its look (OvKeptLook)
// while the mouse is away from it: a form's bars show the same few looks on
// every open. Under the mouse, or while a button is held, it paints as any
// scroll bar does, with the part hovered or pressed.
#include <QScrollBar>

namespace OvUILIB {

class OvKeptScrollBar : public QScrollBar
{
public:
    OvKeptScrollBar(Qt::Orientation orientation, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace OvUILIB
