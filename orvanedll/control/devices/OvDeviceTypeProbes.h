#pragma once
// Recognises the hardware on a serial port from its answers to the probe
// frames: a display panel (AA ... CC 33 C3 3C, not the probe echoed), a
// splicer (E9, four data bytes, their sum, 0D 0A) or a console or W2 unit
// (a central-control frame whose model byte names it). The splicer and
// console answers are assembled across pieces in buffers of one device's
// own, so bytes of two ports never mix; a buffer that fills up without an
// end starts again.
#include "control/devices/OvDeviceTypes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class OvControlDev;

class OvDeviceTypeProbes
{
public:
    static constexpr int bufferSize = 1024;
    // The smallest console frame: 14, class, command, two length bytes, one
    // data byte, the sum and 0D 0A.
    static constexpr int consoleMinimum = 10;

    static QByteArray displayPanelProbeFrame();
    static QByteArray splicerProbeFrame();

    static COM::eDeviceType displayPanel(const QByteArray &piece);
    COM::eDeviceType splicer(const QByteArray &piece);
    COM::eDeviceType console(const QByteArray &piece);
    // The kind a console frame's bytes, as decimal numbers separated by
    // spaces, announce; Unrecognised for another frame.
    static COM::eDeviceType consoleModel(const QString &decimalText);

    // Adds the three probes to the device, in this order, with one set of
    // buffers that lives as long as the device's probes.
    static void installOn(OvControlDev *device);

private:
    struct Assembly
    {
        std::array<std::uint8_t, bufferSize> bytes{};
        int count = 0;
        bool collecting = false;
        void begin(std::uint8_t first);
        // False (and the buffer emptied) when it was already full.
        bool store(std::uint8_t byte);
        void stop();
        bool endsWithCrLf() const;
        int sum(int from, int to) const;
    };
    COM::eDeviceType consoleFrameEnded();

    Assembly m_splicer;
    Assembly m_console;
};
