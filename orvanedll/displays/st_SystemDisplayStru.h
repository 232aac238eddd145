#pragma once
// The host registry's record of one graphics output of this machine, 2240
// bytes copied by value: the EDID base block, three UTF-16 texts (the third
// is the device text an output record keeps as its "edid"), the display's
// desktop rectangle and whether a default output made from it stays unbound.
// An empty record is all zero.
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct st_SystemDisplayStru
{
    static constexpr int edidBytes = 128;
    static constexpr int textUnits = 256;
    static constexpr int deviceTextUnits = 512;

    uint8_t edidBlock[edidBytes];
    char16_t adapterName[textUnits];
    char16_t monitorName[textUnits];
    char16_t deviceText[deviceTextUnits];
    int64_t modes[3];
    int32_t desktopRect[4];      // left, top, right, bottom
    uint8_t reserved[16];
    int32_t noBindPort;
    uint8_t primary;
    uint8_t padding[3];

    st_SystemDisplayStru() { std::memset(this, 0, sizeof *this); }

    QRect rect() const
    {
        return QRect(QPoint(desktopRect[0], desktopRect[1]), QPoint(desktopRect[2] - 1, desktopRect[3] - 1));
    }
    void setRect(const QRect &r)
    {
        desktopRect[0] = r.left();
        desktopRect[1] = r.top();
        desktopRect[2] = r.left() + r.width();
        desktopRect[3] = r.top() + r.height();
    }
    QString device() const { return textOf(deviceText, deviceTextUnits); }
    void setDevice(const QString &text) { setText(deviceText, deviceTextUnits, text); }
    QString monitor() const { return textOf(monitorName, textUnits); }
    void setMonitor(const QString &text) { setText(monitorName, textUnits, text); }

private:
    static QString textOf(const char16_t *units, int size)
    {
        int length = 0;
        while (length < size && units[length])
            ++length;
        return QString::fromUtf16(units, length);
    }
    // Cut to leave room for the terminating zero.
    static void setText(char16_t *units, int size, const QString &text)
    {
        std::memset(units, 0, sizeof(char16_t) * size);
        const int length = std::min(int(text.size()), size - 1);
        std::memcpy(units, text.utf16(), sizeof(char16_t) * length);
    }
};
static_assert(sizeof(st_SystemDisplayStru) == 2240, "st_SystemDisplayStru is 2240 bytes");
static_assert(offsetof(st_SystemDisplayStru, deviceText) == 1152 && offsetof(st_SystemDisplayStru, modes) == 2176
                  && offsetof(st_SystemDisplayStru, desktopRect) == 2200
                  && offsetof(st_SystemDisplayStru, noBindPort) == 2232 && offsetof(st_SystemDisplayStru, primary) == 2236,
              "st_SystemDisplayStru keeps its byte layout");
