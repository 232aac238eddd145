#pragma once
// Named places for helper processes ("office1", "office2"...): a process is
// started in a slot, and the slot is handed back when its process's link has
// ended. Freed slots are reused first in, first out; a new name is made only
// when none is free. On this platform a slot is a name the started program
// finds in its environment (OV_RUNNER_SLOT); it keeps runners apart in logs
// and per-slot state without a desktop of their own.
#include <QString>
#include <QStringList>

class OvNamedSlotPool
{
public:
    static constexpr const char *environmentName = "OV_RUNNER_SLOT";

    explicit OvNamedSlotPool(const QString &prefix) : prefix(prefix) {}

    QString take();
    // Handing back a name that was not taken, or twice, changes nothing.
    void giveBack(const QString &slot);

    const QStringList &madeSlots() const { return made; }
    const QStringList &freeSlots() const { return free; }

    // Starts `program` with `arguments` as they stand (no shell), detached,
    // in `slot`. False with a logged reason when it does not start.
    static bool startDetachedIn(const QString &slot, const QString &program, const QStringList &arguments);

private:
    QString prefix;
    QStringList made;
    QStringList free;
    QStringList taken;
};
