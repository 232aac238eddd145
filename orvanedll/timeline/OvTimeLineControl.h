#pragma once
// The time-line node of one control instruction placed on a layer.
#include "datapack/OvDataPack.h"

#include <QIcon>
#include <QObject>

class OvControlItem;
class OvTimeControlItem;
class OvTimeLineLayer;

class OvTimeLineControl : public QObject
{
    Q_OBJECT
public:
    OvTimeLineControl(OvControlItem *control, OvTimeLineLayer *layer);

    OvControlItem *control() const { return m_control; }
    OvTimeLineLayer *layer() const { return m_layer; }
    QString name() const;
    qint64 offsetTime() const;
    // The picture of the instruction's kind (empty for an unknown kind).
    QIcon icon() const;
    static QIcon iconOfKind(int kind);

    // The node moved into another layer's map (the node stays the same).
    void setLayer(OvTimeLineLayer *layer) { m_layer = layer; }
    // Moves the instruction to that layer through the undoable command.
    void moveToLayer(OvTimeLineLayer *layer);
    // The instruction's offset during a drag: stored at once, carried to
    // the peers by one change command when the drag ends (commitOffsetTime).
    void setOffsetTime(int time);
    void commitOffsetTime();
    // The instruction's "ctrl" pack with the index of its layer.
    OvDataPack toPack() const;

    OvTimeControlItem *cell() const { return m_cell; }
    void setCell(OvTimeControlItem *cell) { m_cell = cell; }

private:
    OvControlItem *m_control = nullptr;
    OvTimeLineLayer *m_layer = nullptr;
    OvTimeControlItem *m_cell = nullptr;
};
