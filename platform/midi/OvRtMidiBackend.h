#pragma once
// The system's MIDI ports through RtMidi: ALSA's sequencer, or JACK when
// the sequencer cannot be opened (a machine without /dev/snd). The
// environment variable OV_MIDI_API ("alsa" or "jack") chooses one by hand.
// Every RtMidi client of the program is named "Orvane MIDI ..." and left out
// of the lists; a place in a list maps to the system's port number at the
// moment a port opens. While JACK is chosen and no server runs, the lists
// are empty without asking RtMidi; when its server is started again, one
// empty listing closes the ports of the old one. Lists are read on the
// main thread.
#include "midi/OvMidiBackend.h"

#include <QString>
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
    // A probe client and the server it was made on.
    template <class Probe>
    struct Made
    {
        std::unique_ptr<Probe> probe;
        QString server;
    };
    // Names the running server (JACK: its socket, made anew by each start);
    // empty while JACK is chosen and no server runs.
    QString serverInstance() const;
    // Made once the system answers, and again when a JACK server was
    // started again.
    template <class Probe>
    Probe *probeOf(Made<Probe> &made);
    RtMidiIn *inputProbe();
    RtMidiOut *outputProbe();
    static Listing listPorts(RtMidi &probe);

    int m_api;
    Made<RtMidiIn> m_inputProbe;
    Made<RtMidiOut> m_outputProbe;
};
