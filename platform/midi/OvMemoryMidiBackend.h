#pragma once
// MIDI ports held in memory, for tests: peers are added and removed by
// name, a peer's input sends messages in (on the calling thread, as the
// system's MIDI thread would), and what the program sends to a peer's
// output is kept in order. An echo links an output to an input of the
// same machine, as a loop-back cable does. Thread-safe.
#include "midi/OvMidiBackend.h"

#include <QHash>
#include <QList>

#include <memory>
#include <mutex>

class OvMemoryMidiBackend : public OvMidiBackend
{
public:
    OvMemoryMidiBackend();
    ~OvMemoryMidiBackend() override;

    QStringList inputNames() override;
    QStringList outputNames() override;
    std::unique_ptr<OvMidiInputPort> newInput() override;
    std::unique_ptr<OvMidiOutputPort> newOutput() override;
    QString apiName() const override { return QStringLiteral("memory"); }

    void addInput(const QString &name);
    void removeInput(const QString &name);
    void addOutput(const QString &name);
    void removeOutput(const QString &name);
    // Delivers the message to every open port of the program on that input.
    void inject(const QString &input, const QByteArray &bytes);
    // Whatever the program sends to the output also comes in on the input.
    void echo(const QString &output, const QString &input);
    QList<QByteArray> sent(const QString &output) const;
    void clearSent();
    // How many of the program's ports are open on that peer.
    int openInputs(const QString &input) const;
    int openOutputs(const QString &output) const;

private:
    class InputPort;
    class OutputPort;
    friend class InputPort;
    friend class OutputPort;

    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
