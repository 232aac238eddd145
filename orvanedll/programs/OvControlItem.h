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
    // What the label does when the time line reaches it.
    enum Type { Jump = 0, Pause = 1, Stop = 2, Play = 3 };
    // The command that keeps a label's values in step on every station.
    enum { ChangeControlId = 331 };

    explicit OvControlItem(const OvDataPack &pack);
    // A new label: it plays, seeks to a time, time 0, no label to seek to.
    OvControlItem(int type, int offsetTime, const QString &name);
    // Leaves its layer and its program.
    ~OvControlItem() override;
    OvControlItem(const OvControlItem &) = delete;
    OvControlItem &operator=(const OvControlItem &) = delete;

    QString guid() const { return m_guid; }
    QString name() const { return m_name; }
    int type() const { return m_type; }
    // The time point on the program's time line, in ms (never negative).
    qint64 offsetTime() const { return m_offsetTime; }
    bool play() const { return m_play; }
    bool isSeekTime() const { return m_isSeekTime; }
    qint64 seekTime() const { return m_seekTime; }
    QString seekLabel() const { return m_seekLabel; }
    OvDataPack pack() const { return m_pack; }
    OvProgramLayerItem *layer() const { return m_layer; }

    // Registers the label with the layer and the layer's program; its pack
    // joins the layer's pack.
    void attachToLayer(OvProgramLayerItem *layer);
    // Moves the label to another layer and tells the peers through the
    // change command; nothing when it is already there.
    void moveToLayer(OvProgramLayerItem *layer);

    // A copy of the label as a "ctrl" pack, with the index of its layer.
    OvDataPack toPack() const;
    // Takes every value of a "ctrl" pack but the layer index.
    void updateFromPack(const OvDataPack &pack);

    // Each setter changes nothing for the current value; else it stores the
    // value and runs the change command, which carries it to the peers.
    void setType(int type);
    void setName(const QString &name);
    void setOffsetTime(qint64 offsetTime);
    void jumpToLabel(const QString &label);
    void jumpToTime(qint64 time);

private:
    void readPack();
    void writePack();
    void announceChange();

    OvDataPack m_pack;
    QString m_guid;
    QString m_name;
    int m_type = Jump;
    qint64 m_offsetTime = 0;
    bool m_play = true;
    bool m_isSeekTime = true;
    qint64 m_seekTime = 0;
    QString m_seekLabel;
    OvProgramLayerItem *m_layer = nullptr;
};
