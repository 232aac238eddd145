#include "outputs/LedRowSender.h"

#include "outputs/OutputsLog.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {
constexpr int kReceiveBuffer = 16384;
constexpr size_t kPacketBuffer = 524288;

int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

std::vector<uint8_t> LedRowSender::OpeningPacket()
{
    std::vector<uint8_t> packet(kFramingSize, 0);
    packet[0] = 0x81;
    packet[1] = 0xFA;
    packet[2] = 0x01;
    packet[11] = 0x19;
    return packet;
}

std::vector<uint8_t> LedRowSender::ClosingPacket()
{
    std::vector<uint8_t> packet = OpeningPacket();
    packet[1] = 0xED;
    return packet;
}

std::vector<uint8_t> LedRowSender::SetupPacket()
{
    std::vector<uint8_t> packet(kSetupSize, 0);
    packet[0] = 0x81;
    packet[1] = 0xF0;
    packet[2] = 0x01;
    packet[7] = 0xFF;
    packet[12] = 0x02;
    packet[13] = 0x10;
    // Sixteen groups of 16 bytes from offset 16, the last cut short by the packet's end.
    for (size_t group = 16; group < kSetupSize; group += 16) {
        packet[group] = 0x40;
        packet[group + 1] = 0xFF;
    }
    return packet;
}

LedRowSender::LedRowSender(const LedRowDestination& destination) : m_rate(destination.datagramsPerSecond)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(destination.port);
    if (inet_pton(AF_INET, destination.address.c_str(), &address.sin_addr) != 1) {
        qCWarning(lcOutputs, "LED rows: \"%s\" is not an IPv4 address; nothing will be sent",
                  destination.address.c_str());
        return;
    }
    m_address.assign(reinterpret_cast<const uint8_t*>(&address),
                     reinterpret_cast<const uint8_t*>(&address) + sizeof address);
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        qCWarning(lcOutputs, "LED rows: no UDP socket: %s", std::strerror(errno));
        return;
    }
    const int on = 1;
    if (::setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
        qCWarning(lcOutputs, "LED rows: broadcast not allowed: %s", std::strerror(errno));
    ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
    ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    m_packet.reserve(kPacketBuffer);
}

LedRowSender::~LedRowSender()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

void LedRowSender::pace()
{
    if (m_rate <= 0)
        return;
    const int64_t now = steadyNs();
    if (m_nextSendNs > now)
        std::this_thread::sleep_for(std::chrono::nanoseconds(m_nextSendNs - now));
    m_nextSendNs = std::max(now, m_nextSendNs) + 1000000000LL / m_rate;
}

void LedRowSender::send(const uint8_t* data, size_t size)
{
    pace();
    if (::sendto(m_socket, data, size, 0, reinterpret_cast<const sockaddr*>(m_address.data()),
                 static_cast<socklen_t>(m_address.size()))
        != static_cast<ssize_t>(size))
        ++m_failed;
}

void LedRowSender::SendPicture(const uint8_t* pixels, int32_t width, int32_t height)
{
    if (m_socket < 0 || !pixels || width <= 0 || height <= 0 || height > 0xFFFF)
        return;
    const std::vector<uint8_t> opening = OpeningPacket();
    const std::vector<uint8_t> setup = SetupPacket();
    send(opening.data(), opening.size());
    send(setup.data(), setup.size());
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t left = 0; left < width; left += kSliceWidth) {
            const int32_t count = std::min(kSliceWidth, width - left);
            m_packet.assign(kRowHeaderSize, 0);
            m_packet[0] = 0x81;
            m_packet[1] = 0xF5;
            m_packet[2] = 0x01;
            m_packet[7] = static_cast<uint8_t>(row & 0xFF);
            m_packet[8] = static_cast<uint8_t>((row >> 8) & 0xFF);
            const uint8_t* slice = pixels + static_cast<size_t>(row) * rowBytes + static_cast<size_t>(left) * 3;
            m_packet.insert(m_packet.end(), slice, slice + static_cast<size_t>(count) * 3);
            send(m_packet.data(), m_packet.size());
        }
    }
    const std::vector<uint8_t> closing = ClosingPacket();
    for (int i = 0; i < kClosingCount; ++i)
        send(closing.data(), closing.size());
}
