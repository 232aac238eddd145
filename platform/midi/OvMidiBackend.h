#pragma once
// Where the MIDI ports come from: the names of the machine's inputs and
// outputs in list order (as the user sees them, the program's own ports
// left out) and new, closed ports. The process uses the installed backend,
// else the system's (RtMidi). The lists are read on the main thread.
#include "midi/OvMidiInputPort.h"
#include "midi/OvMidiOutputPort.h"

#include <QStringList>

#include <memory>

class OvMidiBackend
{
public:
    virtual ~OvMidiBackend() = default;

    virtual QStringList inputNames() = 0;
    virtual QStringList outputNames() = 0;
    virtual std::unique_ptr<OvMidiInputPort> newInput() = 0;
    virtual std::unique_ptr<OvMidiOutputPort> newOutput() = 0;
    // "ALSA", "JACK" or the name of a stand-in.
    virtual QString apiName() const = 0;

    static OvMidiBackend *instance();
    // Not owned; null returns to the system's backend.
    static void install(OvMidiBackend *backend);
};
