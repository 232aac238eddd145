#pragma once
// A scroll bar that paints from the picture kept for its look (OvKeptLook)
// while the mouse is away from it: a form's bars show the same few looks on
// every open. Under the mouse, or while a button is held, it paints as any
// scroll bar does, with the part hovered or pressed. Its size hint is kept
// too until its style, font, state or direction changes: a scroll area asks
// both of its bars for it on each of its layouts, and under a style sheet
// each answer matches the sheet's rules again.
#include <QScrollBar>
#include <QSize>

namespace OvUILIB {

class OvKeptScrollBar : public QScrollBar
{
public:
    OvKeptScrollBar(Qt::Orientation orientation, QWidget *parent);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    mutable QSize m_hint;
    mutable Qt::Orientation m_hintOrientation = Qt::Vertical;
};

} // namespace OvUILIB
