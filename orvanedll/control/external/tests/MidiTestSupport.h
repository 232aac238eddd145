#pragma once
// The MIDI suites' machine: an in-memory MIDI backend installed for the
// test, with peers added by name, and the bytes of a message written out.
#include "midi/OvMemoryMidiBackend.h"

#include "support/OvWaitUntil.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <initializer_list>

namespace MidiTest {

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray message;
    for (int value : values)
        message.append(char(value));
    return message;
}

inline QString hex(const QList<QByteArray> &messages)
{
    QStringList parts;
    for (const QByteArray &message : messages)
        parts << QString::fromLatin1(message.toHex(' ').toUpper());
    return parts.join(QStringLiteral(" | "));
}

class InstalledBackend
{
public:
    InstalledBackend() { OvMidiBackend::install(&backend); }
    ~InstalledBackend() { OvMidiBackend::install(nullptr); }
    OvMemoryMidiBackend backend;
};

} // namespace MidiTest
