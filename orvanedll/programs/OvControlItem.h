#pragma once
// A label of the time line (a control item) placed on a layer: built from its
// saved "ctrl" pack, it has a name and a time point that counts among the
// layer's key points and in its minimum duration. The time line edits labels;
// until it owns them, the layer a label is attached to keeps it. Commands
// find a label by its GUID.
#include "datapack/OvDataPack.h"
#include "safeobject/OvSafeObject.h"

#include <QString>

class OvProgramLayerItem;

class OvControlItem : public OvSafeObject
{
public:
    explicit OvControlItem(const OvDataPack &pack);
    // Leaves its layer and its program.
    ~OvControlItem() override;
    OvControlItem(const OvControlItem &) = delete;
    OvControlItem &operator=(const OvControlItem &) = delete;

    QString guid() const { return m_guid; }
    QString name() const { return m_name; }
    // The time point on the program's time line, in ms (never negative).
    qint64 offsetTime() const { return m_offsetTime; }
    OvDataPack pack() const { return m_pack; }
    OvProgramLayerItem *layer() const { return m_layer; }

    // Registers the label with the layer and the layer's program.
    void attachToLayer(OvProgramLayerItem *layer);

private:
    OvDataPack m_pack;
    QString m_guid;
    QString m_name;
    qint64 m_offsetTime = 0;
    OvProgramLayerItem *m_layer = nullptr;
};
