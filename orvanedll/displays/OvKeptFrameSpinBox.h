#pragma once
// A spin box of the output and screen editor's form that paints its frame
// and arrows from a picture kept per look: the style draws the same few
// boxes on every open and every repaint, and under a style sheet each box has
// a palette of its own, so the style's own cache never serves a second box.
// The box's text is its line edit's, painted as any spin box's.
#include <QSpinBox>

class OvKeptFrameSpinBox : public QSpinBox
{
public:
    explicit OvKeptFrameSpinBox(QWidget *parent) : QSpinBox(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};
