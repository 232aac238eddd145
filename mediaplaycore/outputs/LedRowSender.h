#pragma once
// Sends a picture, uncompressed, as UDP datagrams for LED controllers: an
// opening packet, a setup packet, one packet per row slice of up to 1,920
// pixels, and three closing packets. There is no reply channel.
//
// The destination is a setting: the broadcast address, which the LED
// controllers listen on, unless another address (a controller's own, or
// loopback for tests) is configured. A rate limit spaces the datagrams when
// set, so that a large picture need not flood the segment.
#include <cstdint>
#include <string>
#include <vector>

struct LedRowDestination {
    static constexpr uint16_t kDefaultPort = 21930;
    static constexpr const char* kBroadcast = "255.255.255.255";
    std::string address = kBroadcast;
    uint16_t port = kDefaultPort;
    // Datagrams per second; 0 sends each picture back to back.
    int32_t datagramsPerSecond = 0;
};

class LedRowSender {
public:
    static constexpr int kSliceWidth = 1920;
    static constexpr size_t kFramingSize = 38;
    static constexpr size_t kSetupSize = 269;
    static constexpr size_t kRowHeaderSize = 13;
    static constexpr int kClosingCount = 3;

    explicit LedRowSender(const LedRowDestination& destination = {});
    ~LedRowSender();

    bool IsOpen() const { return m_socket >= 0; }
    // Pixels packed R, G, B, top row first. Datagrams that cannot be sent are
    // lost (counted); the next picture is sent as usual.
    void SendPicture(const uint8_t* pixels, int32_t width, int32_t height);
    int64_t FailedDatagrams() const { return m_failed; }

    // The packets of the framing, for tests and for receivers' parsers.
    static std::vector<uint8_t> OpeningPacket();
    static std::vector<uint8_t> ClosingPacket();
    static std::vector<uint8_t> SetupPacket();

    LedRowSender(const LedRowSender&) = delete;
    LedRowSender& operator=(const LedRowSender&) = delete;

private:
    void send(const uint8_t* data, size_t size);
    void pace();

    int m_socket = -1;
    std::vector<uint8_t> m_address;  // a sockaddr_in
    int32_t m_rate = 0;
    int64_t m_nextSendNs = 0;
    std::vector<uint8_t> m_packet;
    int64_t m_failed = 0;
};
