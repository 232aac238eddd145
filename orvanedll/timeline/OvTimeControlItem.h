#pragma once
// The cell of a control instruction on its layer row: a square with the
// instruction's picture, widened by its name when it has one.
#include "timeline/OvTimeCellItem.h"

class OvTimeLineControl;

class OvTimeControlItem : public OvTimeCellItem
{
    Q_OBJECT
public:
    OvTimeControlItem(OvTimeLineControl *control, OvTimeLayerItem *row, QObject *parent = nullptr);

    OvTimeLineControl *node() const { return m_control; }

    void paint(QPainter &painter, const OvTimeCellPaintContext &context) override;
    int startTime() const override;
    int pixelWidth() const override;
    void setStartTime(int time, bool follow) override;
    void moveToLayer(OvTimeLayerItem *row) override;
    OvDataPack toPack() const override;

private:
    OvTimeLineControl *m_control = nullptr;
};
