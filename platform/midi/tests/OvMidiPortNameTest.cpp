#include "midi/OvMemoryMidiBackend.h"
#include "midi/OvMidiPortName.h"

#include <gtest/gtest.h>

namespace midiPlatformTest {

struct NameCase
{
    const char *system;
    const char *seen;
};

TEST(OvMidiPortName, SystemNamesReadAsTheUserSeesThem)
{
    const NameCase cases[] = {
        {"APC40 mkII:APC40 mkII MIDI 1 20:0", "APC40 mkII"},
        {"Midi Through:Midi Through Port-0 14:0", "Midi Through"},
        {"RtMidiOut Client:APC40 mkII 128:0", "APC40 mkII"},
        {"RtMidiOut Client:MTC source", "MTC source"},
        {"a2j:Launchpad", "Launchpad"},
        {"Plain name", "Plain name"},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(OvMidiPortName::normalised(QString::fromUtf8(c.system)), QString::fromUtf8(c.seen)) << c.system;
}

TEST(OvMidiPortName, OnlyTheProgramsOwnClientsAreHidden)
{
    EXPECT_TRUE(OvMidiPortName::isOwn(QStringLiteral("Orvane MIDI In:RtMidi Input 129:0")));
    EXPECT_TRUE(OvMidiPortName::isOwn(QStringLiteral("Orvane MIDI Out-01:RtMidi Output")));
    EXPECT_FALSE(OvMidiPortName::isOwn(QStringLiteral("APC40 mkII:APC40 mkII MIDI 1 20:0")));
    EXPECT_FALSE(OvMidiPortName::isOwn(QStringLiteral("Orvane Other:port")));
}

TEST(OvMemoryMidiBackend, InjectedMessagesReachOpenPortsAndSentBytesEcho)
{
    OvMemoryMidiBackend backend;
    backend.addInput(QStringLiteral("Loop"));
    backend.addOutput(QStringLiteral("Loop"));
    backend.echo(QStringLiteral("Loop"), QStringLiteral("Loop"));
    std::unique_ptr<OvMidiInputPort> in = backend.newInput();
    QList<QByteArray> got;
    in->setCallback([&](const unsigned char *bytes, std::size_t size) {
        got << QByteArray(reinterpret_cast<const char *>(bytes), int(size));
    });
    QString error;
    EXPECT_FALSE(in->open(1, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(in->open(0, &error));
    std::unique_ptr<OvMidiOutputPort> out = backend.newOutput();
    EXPECT_FALSE(out->send(QByteArray("\x90\x3c\x7f", 3), &error));
    ASSERT_TRUE(out->open(0, &error));
    EXPECT_TRUE(out->send(QByteArray("\x90\x3c\x7f", 3), &error));
    backend.inject(QStringLiteral("Loop"), QByteArray("\xfa", 1));
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], QByteArray("\x90\x3c\x7f", 3));
    EXPECT_EQ(got[1], QByteArray("\xfa", 1));
    EXPECT_EQ(backend.sent(QStringLiteral("Loop")).size(), 1);
    in->close();
    backend.inject(QStringLiteral("Loop"), QByteArray("\xfa", 1));
    EXPECT_EQ(got.size(), 2);
}

} // namespace midiPlatformTest
