#include "w2/W2Frame.h"

namespace {

constexpr char head = 0x14;

int byteAt(const QByteArray &frame, int index)
{
    return index < frame.size() ? quint8(frame.at(index)) : 0;
}

} // namespace

// Appends the length, the checksum and the trailer to head and body.
QByteArray W2Frame::framed(QByteArray body)
{
    const int length = body.size() + 3;
    body[3] = char(length & 0xFF);
    body[4] = char((length >> 8) & 0xFF);
    quint8 sum = 0;
    for (char byte : body)
        sum = quint8(sum + quint8(byte));
    body.append(char(sum));
    body.append("\r\n", 2);
    return body;
}

QByteArray W2Frame::statusQuery()
{
    return framed(QByteArray::fromRawData("\x14\xFF\xF4\x00\x00\x00\x00", 7));
}

QByteArray W2Frame::outputSwitch(bool on)
{
    QByteArray body("\x14\xFF\xF1\x00\x00\x00\x00", 7);
    body[5] = on ? char(0xAA) : char(0x00);
    return framed(body);
}

QByteArray W2Frame::resolution(int index)
{
    QByteArray body("\x14\xFF\xF3\x00\x00\x00\x00", 7);
    body[5] = char(index & 0xFF);
    return framed(body);
}

QByteArray W2Frame::statusReportFrame(const W2StatusReport &report)
{
    QByteArray body(12, '\0');
    body[0] = head;
    body[1] = char(0xFF);
    body[2] = char(0xF4);
    body[5] = char(report.port & 0xFF);
    body[7] = report.isOn ? char(0xAA) : char(0x00);
    body[8] = char((report.width >> 8) & 0xFF);
    body[9] = char(report.width & 0xFF);
    body[10] = char((report.height >> 8) & 0xFF);
    body[11] = char(report.height & 0xFF);
    return framed(body);
}

QByteArray W2Frame::identificationReply()
{
    return framed(QByteArray::fromRawData("\x14\x00\x00\x00\x00\xA0\x00", 7));
}

bool W2Frame::isIdentificationReply(const QByteArray &frame)
{
    return byteAt(frame, 0) == quint8(head) && byteAt(frame, 1) == 0 && byteAt(frame, 2) == 0
           && byteAt(frame, 5) == 0xA0;
}

// The checksum and the trailer sit at the frame's end, so only the bytes
// before them belong to the report.
std::optional<W2StatusReport> W2Frame::statusReport(const QByteArray &frame)
{
    if (byteAt(frame, 0) != quint8(head) || byteAt(frame, 1) != 0xFF)
        return std::nullopt;
    const QByteArray body = frame.left(std::max(0, int(frame.size()) - 3));
    W2StatusReport report;
    report.port = byteAt(body, 5);
    report.isOn = byteAt(body, 7) == 0xAA;
    report.width = byteAt(body, 8) << 8 | byteAt(body, 9);
    report.height = byteAt(body, 10) << 8 | byteAt(body, 11);
    return report;
}

std::optional<std::pair<int, int>> W2Frame::command(const QByteArray &frame)
{
    if (frame.size() != 10 || byteAt(frame, 0) != quint8(head) || byteAt(frame, 1) != 0xFF)
        return std::nullopt;
    const int kind = byteAt(frame, 2);
    if (kind != statusQueryKind && kind != outputSwitchKind && kind != resolutionKind)
        return std::nullopt;
    return std::pair{kind, byteAt(frame, 5)};
}
