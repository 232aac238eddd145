#pragma once
// What the EDID of a W2 video processor's output says. Its monitor-name text
// (13 bytes at byte 113, the fourth descriptor's text; the descriptor's tag
// is not looked at) starts with "PSW2" for a unit built into the server or
// with "W2" for an external unit:
//  - "PSW2_n": the name is its first six characters, the index n - 1 but at
//    least 1 (a digit that is not one counts as 0); "PSW2" alone has no index;
//  - "W2..." : the name "W2", the index 0;
//  - "W2<model>#<port>", the form the simulated and test displays use, for
//    example "W2-4K#3": the name is the text before "#", the index the port.
// Any other EDID, or a block shorter than 128 bytes, is not a W2's: no name
// and the index -1.
#include <QString>

#include <cstddef>
#include <cstdint>

class OvW2Edid
{
public:
    static constexpr int blockSize = 128;
    static constexpr int nameOffset = 113;
    static constexpr int nameLength = 13;

    OvW2Edid(const uint8_t *edid, size_t size);

    bool isW2() const { return m_isW2; }
    // "PSW2_3", "W2" or "W2-4K"; empty for any other display.
    QString model() const { return m_model; }
    // -1 when the name carries none.
    int port() const { return m_port; }

private:
    void readModelAndPort(const QString &text);
    void readBuiltIn(const QString &name);

    bool m_isW2 = false;
    QString m_model;
    int m_port = -1;
};
