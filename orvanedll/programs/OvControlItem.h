#pragma once
// An instruction of the time line (a control item) placed on one layer of a
// program at a time offset: play, pause, stop or jump, a jump going to a
// time or to a label (the name of another control item of the program).
// The program keeps it in its layer's instruction list and in its labels;
// its "ctrl" pack, a child of the layer's pack while it is attached, is
// bound to its fields, so whatever writes the layer writes its current
// values. Every real change runs the change command, which carries the
// values to the peer stations and tells the time line. Commands find an
// item by its GUID.
//
// A playing program carries its items out as it reaches them
// (OvInstructionWatch).
#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"
#include "safeobject/OvSafeObject.h"

#include <QString>

class OvProgramLayerItem;

class OvControlItem : public OvSafeObject
{
public:
    // What the item does when the time line reaches it; Jump uses the jump
    // fields. RoundJump has no menu entry.
    enum Type { Jump = 0, Pause = 1, Stop = 2, Play = 3, RoundJump = 4 };
    // The command that keeps an item's values in step on every station.
    enum { ChangeControlId = 331 };

    // An item read from a "ctrl" pack, which becomes its pack; it registers
    // under the pack's GUID (a new one when the pack has none).
    explicit OvControlItem(const OvDataPack &pack);
    // A new item: it plays and jumps to the time 0. It has a GUID of its
    // own until its creator gives it another.
    OvControlItem(int type, int offsetTime, const QString &name);
    // Leaves its layer's instructions, its program's labels and, unless it
    // goes with its layer, the layer's pack.
    ~OvControlItem() override;
    OvControlItem(const OvControlItem &) = delete;
    OvControlItem &operator=(const OvControlItem &) = delete;

    QString guid() const { return safeId(); }
    QString name() const { return m_name; }
    int type() const { return m_type; }
    // The time point on the program's time line, in ms (never negative).
    qint64 offsetTime() const { return m_offsetTime; }
    bool play() const { return m_play; }
    bool isSeekTime() const { return m_isSeekTime; }
    qint64 seekTime() const { return m_seekTime; }
    QString seekLabel() const { return m_seekLabel; }
    // The bound "ctrl" pack.
    OvDataPack pack() const { return m_binder.pack(); }
    OvProgramLayerItem *layer() const { return m_layer; }

    // Joins the layer's instructions and its program's labels; its pack
    // joins the layer's pack.
    void attachToLayer(OvProgramLayerItem *layer);
    // Moves the item to another layer and runs the change command (local
    // when it runs inside the layer command's redo, as it does); nothing
    // when it is there already.
    void moveToLayer(OvProgramLayerItem *layer);
    // The layer goes with the item: its pack stays in the layer's pack.
    void releaseWithLayer() { m_keepsPack = true; }

    // A new, unbound "ctrl" pack with the eight values and "layerIndex".
    OvDataPack toPack() const;
    // Takes the eight values of a "ctrl" pack (a missing one reads 0, false
    // or empty) but its GUID, which it answers.
    QString applyPack(const OvDataPack &pack);

    // Each setter changes nothing for the current value; else it stores the
    // value and runs the change command.
    void setType(int type);
    void setName(const QString &name);
    void setOffsetTime(qint64 offsetTime);
    void setJumpToTime(bool play, qint64 time);
    void setJumpToLabel(bool play, const QString &label);

    // While held (a drag), the setters store without the command; the
    // release runs it once when anything changed.
    void holdChanges() { m_held = true; }
    void releaseChanges();
    bool isHeld() const { return m_held; }

private:
    void bindKeys();
    void announceChange();

    QString m_name;
    int m_type = Jump;
    qint64 m_offsetTime = 0;
    bool m_play = true;
    bool m_isSeekTime = true;
    qint64 m_seekTime = 0;
    QString m_seekLabel;
    OvProgramLayerItem *m_layer = nullptr;
    bool m_keepsPack = false;
    bool m_held = false;
    bool m_changedWhileHeld = false;
    OvDataBinder m_binder;
};
