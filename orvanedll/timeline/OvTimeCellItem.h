#pragma once
// One item drawn on a layer row's time area: a placed file, a control
// instruction or the preview of dragged media. The layer row, its gestures
// and the program row's selection reach every kind through this one face:
// its extent in time, its look, moving and trimming it, moving it to another
// layer and writing it to a pack. Times go to the model node, whose commands
// make them undoable; the cell keeps none of its own (the preview aside).
#include "timeline/OvTimeCellPaintContext.h"

#include "datapack/OvDataPack.h"

#include <QObject>

class OvTimeLayerItem;
class QPainter;

class OvTimeCellItem : public QObject
{
    Q_OBJECT
public:
    // The latest end a placed file can get: 24 hours.
    static constexpr int latestEnd = 86400000;

    explicit OvTimeCellItem(OvTimeLayerItem *row, QObject *parent = nullptr);

    virtual void paint(QPainter &painter, const OvTimeCellPaintContext &context) = 0;
    virtual int startTime() const = 0;
    virtual int duration() const { return 0; }
    virtual int pixelWidth() const { return 0; }
    virtual void trimStart(int, bool) {}
    virtual void trimEnd(int) {}
    virtual void setStartTime(int time, bool follow) = 0;
    virtual void moveToLayer(OvTimeLayerItem *row) = 0;
    virtual void commitTime() {}
    virtual OvDataPack toPack() const = 0;

    int endTime() const { return startTime() + duration(); }
    OvTimeLayerItem *row() const { return m_row; }
    // The node has moved to another layer: the cell follows it to that row.
    void moveToRow(OvTimeLayerItem *newRow);

protected:
    OvTimeLayerItem *m_row = nullptr;
};
