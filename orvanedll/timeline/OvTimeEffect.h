#pragma once
// The key-frame effect set of one placed file: at most one effect item per
// kind, switched on and off from the time line's menus, the effect-on/off
// command and the effect view; the fade that lays 0 → 100 → 0 over the
// file's transparency and volume; and the values of a kind at a time, which
// the file writes into what the kind drives while its program plays
// (OvProgramFileItem::applyTimeEffects).
//
// The set's pack "timeEffect" holds one "effectItem" child per kind that is
// on, in switch-on order; it sits in the file's pack while a kind is on, so
// the project saves it with the file, and a file read from a pack gets its
// items back from it. The set lives as long as its file item.
//
// The item map's lock makes the check and the insertion of addEffect one
// step, so the player thread may ask values while the main thread switches
// kinds; menus, slots and signals are the main thread's.
#include "stage/OvTimeEffectValues.h"

#include "datapack/OvDataBinder.h"

#include <QMap>
#include <QObject>
#include <QReadWriteLock>

#include <functional>

class OvEffectItem;
class OvProgramFileItem;

class OvTimeEffect : public QObject, public OvTimeEffectValues
{
    Q_OBJECT
public:
    static constexpr int volumeKind = 3;
    static constexpr int transparencyKind = 6;
    // The settings change a switched volume kind records on its file.
    static constexpr qint64 volumeChangeFlag = 0x20000;
    // The render effect type that stands for no render effect in the menu.
    static constexpr int unpairedEffectType = 33;

    // The fade length comes from the closure; without one, from the
    // switch-effect length setting ("SwitchEffLen").
    explicit OvTimeEffect(OvProgramFileItem *fileItem, std::function<int()> fadeDuration = {});
    ~OvTimeEffect() override;

    OvProgramFileItem *fileItem() const { return m_fileItem; }
    bool isOn(int kind) const override;
    // Switches the kind on; null when it was on already or has no entry.
    OvEffectItem *addEffect(int kind, bool notify);
    void removeEffect(int kind, bool notify);
    QVector<double> valuesAt(int kind, int time) const override;
    OvEffectItem *effectItem(int kind) const;
    QList<int> kinds() const;
    int fadeDuration() const;
    OvDataPack pack() const { return m_dataBinder.pack(); }
    // Makes the items of a stored "timeEffect" pack again: for each
    // "effectItem" child an item of its "type", restored from the child.
    // Children of an unknown or repeated kind are left out.
    void restore(const OvDataPack &stored);
    // The menu's toggle of a kind: a kind paired with a render effect adds
    // or removes that effect on the file, any other switches its item.
    void toggleKind(int kind);

signals:
    void effectSwitch(int kind, bool on);

public slots:
    void slot_action();
    void slot_fade();

private:
    void recordVolumeChange(int kind, bool notify);
    // The set's pack sits in the file's pack exactly while a kind is on.
    void placePack();

    QMap<int, OvEffectItem *> m_items;
    OvProgramFileItem *m_fileItem = nullptr;
    std::function<int()> m_fadeDuration;
    OvDataBinder m_dataBinder;
    mutable QReadWriteLock m_lock;
};
