#pragma once
// Reaches the W6 processor. No W6 device is found on this platform, so
// device() is null unless one is installed (the simulated device of the
// tests, or a driver layer later).
class W6Device;

class W6Manager
{
public:
    static W6Manager *instance();

    W6Device *device() const { return m_device; }
    // Installs a device (not owned); null removes it. A device that comes
    // while the card model is empty fills it with its cards.
    void install(W6Device *device);

private:
    W6Device *m_device = nullptr;
};
