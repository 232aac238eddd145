#pragma once
// The settings of the external control inputs and their defaults: the OSC
// input ("OSCInEnable" off, "OSCInPort" 8000), the Art-Net input
// ("DMXEnable" off, "DMXNet", "DMXSubNet", "DMXUniverse" 0), the interface
// they listen on and the senders they obey (both empty: every interface,
// any sender).
class OvConfiger;

class OvExternalControlSettings
{
public:
    static constexpr int defaultOscPort = 8000;
    // Registers each key the store does not know yet.
    static void registerIn(OvConfiger *settings);
};
