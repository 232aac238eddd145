#pragma once
// What the EDID of a W2 video processor's output says: its monitor-name text
// (the display-name descriptor that starts at byte 108, text at 113) reads
// "W2" followed by the model and, after "#", the port number, for example
// "W2-4K#3". Any other EDID is not a W2's.
#include <QString>

#include <cstddef>
#include <cstdint>

class OvW2Edid
{
public:
    static constexpr int nameOffset = 113;
    static constexpr int nameLength = 13;

    OvW2Edid(const uint8_t *edid, size_t size);

    bool isW2() const { return m_isW2; }
    // The name before "#", e.g. "W2-4K".
    QString model() const { return m_model; }
    // -1 when the name carries none.
    int port() const { return m_port; }

private:
    bool m_isW2 = false;
    QString m_model;
    int m_port = -1;
};
