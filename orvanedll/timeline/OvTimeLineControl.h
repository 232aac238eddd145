#pragma once
// The time-line node of one control instruction placed on a layer.
#include <QIcon>
#include <QObject>

class OvControlItem;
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

    void moveToLayer(OvTimeLineLayer *layer) { m_layer = layer; }

private:
    OvControlItem *m_control = nullptr;
    OvTimeLineLayer *m_layer = nullptr;
};
