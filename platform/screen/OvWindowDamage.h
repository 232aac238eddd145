#pragma once
// Tells whether a window was drawn on since the last look (the X DAMAGE
// extension), so that a copier of its picture copies only what changed.
// Without the extension, or once the connection is lost, every look says
// "changed": the caller copies as if nothing were known.
#include <cstdint>
#include <memory>

class OvXcbConnection;

class OvWindowDamage {
public:
    OvWindowDamage();
    ~OvWindowDamage();

    // Watches `window` on $DISPLAY; false when the display or its DAMAGE
    // extension is missing or the window does not exist.
    bool watch(uint32_t window);
    void stop();
    bool isWatching() const { return m_damage != 0; }

    // True when the window was drawn on since the previous call, and on the
    // first call after watch(). Once it answers, later drawing is reported
    // by the next call.
    bool takeChanged();

    OvWindowDamage(const OvWindowDamage&) = delete;
    OvWindowDamage& operator=(const OvWindowDamage&) = delete;

private:
    std::unique_ptr<OvXcbConnection> m_x;
    uint32_t m_damage = 0;
    uint8_t m_notifyEvent = 0;
    bool m_unseen = true;
};
