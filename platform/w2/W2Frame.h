#pragma once
// The W2's frames on its serial control link: byte 0 is 0x14, bytes 3-4 the
// frame length (low byte first), then the checksum (the low 8 bits of the
// sum of every byte before it) and 0x0D 0x0A. Builds the three commands the
// server sends and reads the two answers a unit gives.
#include <QByteArray>

#include <optional>

struct W2StatusReport
{
    int port = 0;        // 255: an external unit
    bool isOn = false;   // byte 7 is 0xAA
    int width = 0;       // bytes 8-9, high byte first
    int height = 0;      // bytes 10-11, high byte first
};

class W2Frame
{
public:
    static constexpr int minimumLength = 8;   // head, length, checksum, trailer
    static constexpr int maximumLength = 256;

    static QByteArray statusQuery();
    static QByteArray outputSwitch(bool on);
    static QByteArray resolution(int index);
    // What a unit answers; the simulated unit sends it.
    static QByteArray statusReportFrame(const W2StatusReport &report);
    static QByteArray identificationReply();

    // A whole frame as the reader hands it out.
    static bool isIdentificationReply(const QByteArray &frame);
    // Bytes missing from a short report count as 0.
    static std::optional<W2StatusReport> statusReport(const QByteArray &frame);
    // The command's kind (byte 2) and argument (byte 5) of a frame sent to a
    // unit; none when the frame is no W2 command.
    static std::optional<std::pair<int, int>> command(const QByteArray &frame);

    static constexpr int statusQueryKind = 0xF4;
    static constexpr int outputSwitchKind = 0xF1;
    static constexpr int resolutionKind = 0xF3;

private:
    static QByteArray framed(QByteArray body);
};
