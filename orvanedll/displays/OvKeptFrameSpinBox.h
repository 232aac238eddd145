#pragma once
// A spin box of the output and screen editor's form that paints its frame
// and arrows from the picture kept for its look (OvKeptLook): the form shows
// the same few boxes on every open. The box's text is its line edit's,
// painted as any spin box's.
#include <QByteArray>
#include <QSpinBox>

class QStyleOptionSpinBox;

class OvKeptFrameSpinBox : public QSpinBox
{
public:
    explicit OvKeptFrameSpinBox(QWidget *parent) : QSpinBox(parent) {}

    // What of a spin box's option its look depends on beyond what every
    // control's does (the `details` of OvKeptLook).
    static QByteArray lookDetails(const QStyleOptionSpinBox &option);

protected:
    void paintEvent(QPaintEvent *event) override;
};
