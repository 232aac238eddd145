#pragma once
// The system's MIDI ports through RtMidi: ALSA's sequencer, or JACK when
// the sequencer cannot be opened (a machine without /dev/snd). The
// environment variable OV_MIDI_API ("alsa" or "jack") chooses one by hand.
// Every RtMidi client of the program is named "Orvane MIDI ..." and left out
// of the lists; a place in a list maps to the system's port number at the
// moment a port opens. While JACK is chosen and no server runs, the lists
// are empty without asking RtMidi. Lists are read on the main thread.
#include "midi/OvMidiBackend.h"

#include <QVector>

#include <memory>

class RtMidi;
class RtMidiIn;
class RtMidiOut;

class OvRtMidiBackend : public OvMidiBackend
{
public:
    OvRtMidiBackend();
    ~OvRtMidiBackend() override;

    QStringList inputNames() override;
    QStringList outputNames() override;
    std::unique_ptr<OvMidiInputPort> newInput() override;
    std::unique_ptr<OvMidiOutputPort> newOutput() override;
    QString apiName() const override;

    // RtMidi::Api of the chosen system.
    int api() const { return m_api; }
    // The system's number of the visible input or output at this place; -1
    // when there is none.
    int systemInputIndex(int index);
    int systemOutputIndex(int index);

private:
    struct Listing
    {
        QStringList names;
        QVector<unsigned> systemIndexes;
    };
    static int chooseApi();
    // False while JACK is chosen and its server is not running.
    bool serverReachable() const;
    // Made once the system answers.
    RtMidiIn *inputProbe();
    RtMidiOut *outputProbe();
    static Listing listPorts(RtMidi &probe);

    int m_api;
    std::unique_ptr<RtMidiIn> m_inputProbe;
    std::unique_ptr<RtMidiOut> m_outputProbe;
};
