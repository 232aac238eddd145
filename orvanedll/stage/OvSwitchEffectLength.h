#pragma once
// The length of the black fade, "SwitchEffLen" in the settings, and a scoped
// run-time override of it: an operation that must switch without a fade (a
// media replacement) holds an override of 0 for its run. The stored setting
// is never written, so a failed or interrupted run cannot lose the user's
// value. Overrides nest; each gives back the value it found. Main thread.
#include <QtGlobal>

class OvSwitchEffectLength
{
public:
    static constexpr const char *settingKey = "SwitchEffLen";

    // The override in force, else the stored setting (0 when missing).
    static qint64 current();

    explicit OvSwitchEffectLength(qint64 ms);
    ~OvSwitchEffectLength();
    OvSwitchEffectLength(const OvSwitchEffectLength &) = delete;
    OvSwitchEffectLength &operator=(const OvSwitchEffectLength &) = delete;

private:
    bool m_hadOverride;
    qint64 m_previous;
};
