#pragma once
// A spin box of the output and screen editor's form that paints its frame
// and arrows from the picture kept for its look (OvKeptLook): the form shows
// the same few boxes on every open. The box's text is its line edit's,
// painted as any spin box's.
#include <QSpinBox>

class OvKeptFrameSpinBox : public QSpinBox
{
public:
    explicit OvKeptFrameSpinBox(QWidget *parent) : QSpinBox(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};
