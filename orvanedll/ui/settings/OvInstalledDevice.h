#pragma once
// The process-wide object of a device family: the one the external-control
// subsystem (or a test) installed, else a built-in one made and enumerated
// on first use and kept to the end of the process.
template <class Device>
class OvInstalledDevice
{
public:
    static Device *instance()
    {
        if (Device *device = installed())
            return device;
        static Device *const builtIn = [] {
            auto *made = new Device;
            made->enumerate();
            return made;
        }();
        return builtIn;
    }
    // Not owned; null returns to the built-in object.
    static void install(Device *device) { installed() = device; }

private:
    static Device *&installed()
    {
        static Device *device = nullptr;
        return device;
    }
};
