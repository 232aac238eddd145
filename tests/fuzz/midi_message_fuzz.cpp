// Fuzz target: MIDI messages as a port delivers them, each a length byte
// and that many bytes, read by the MIDI input's decoding (keys, channel
// filter, time code through the port's own decoder, the loop-back echo) and
// by the MIDI bindings' invoking and learning, over a table with notes and
// controllers bound on channels and omni. Every command a message runs is a
// command of the table, and no LED colour of 128 or more is ever sent.
#include "control/external/OvMidiExtrnalControlManager.h"
#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiOut.h"
#include "control/external/OvMtcDecoder.h"

#include "midi/OvMemoryMidiBackend.h"
#include "ovconfig/OvConfiger.h"

#include "OvFuzzQt.h"

namespace {

struct Machine
{
    Machine()
    {
        OvMidiBackend::install(&backend);
        backend.addOutput(QStringLiteral("Pads"));
        OvConfiger::instance()->setConfigValue(QStringLiteral("MTCOutDevs"), QStringLiteral("Pads"));
        OvConfiger::instance()->setConfigValue(QStringLiteral("MidiAllChn"), true);
        in = new OvMidiIn;
        out = new OvMidiOut(in);
        bindings = new OvMidiExtrnalControlManager(out);
        bind(100001, {0, 1, 60}, [](MidiInvokeConf &c) { c.lock = true; });
        bind(100003, {1, 0, 7}, [](MidiInvokeConf &) {});
        bind(100015, {1, 2, 7}, [](MidiInvokeConf &c) { c.valType = 1; c.lValue = 90; c.rValue = 10; });
        bind(100025, {0, 0, 36}, [](MidiInvokeConf &c) { c.statusClr.insert(1, {127, 0}); });
        bind(100013, {0, 0, 36}, [](MidiInvokeConf &) {});
    }
    template <class Change>
    void bind(int id, Channel_Midi key, Change change)
    {
        MidiInvokeConf conf = bindings->invokeConf(id);
        conf.chno = key;
        change(conf);
        bindings->setInvokeConf(id, conf);
    }

    OvMemoryMidiBackend backend;
    OvMidiIn *in;
    OvMidiOut *out;
    OvMidiExtrnalControlManager *bindings;
    OvMtcDecoder decoder;
};

Machine &machine()
{
    static Machine *made = new Machine;
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    OvFuzz::useTemporaryHome();
    machine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Machine &m = machine();
    size_t at = 0;
    while (at < size) {
        const size_t length = qMin(size_t(data[at]), size - at - 1);
        const unsigned char *message = data + at + 1;
        at += 1 + length;
        m.in->takeMessage(0, message, length, m.decoder);
        const QByteArray bytes(reinterpret_cast<const char *>(message), int(length));
        for (const QPair<int, int> &value : m.bindings->valuesOf(bytes))
            OvFuzz::require(value.first >= 100001 && value.first <= 100056);
        m.bindings->onChannelStudy(bytes);
    }
    for (const QByteArray &sent : m.backend.sent(QStringLiteral("Pads")))
        OvFuzz::require(sent.isEmpty() || (quint8(sent[0]) & 0xF0) != 0x90 || sent.size() < 3 || quint8(sent[2]) < 128);
    return 0;
}
