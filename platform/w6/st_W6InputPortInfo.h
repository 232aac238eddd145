#pragma once
// An input port of a W6 card: signal mode, hot backup, colour, access mode,
// the display output it is bound to and its custom EDID size.
#include "w6/st_W6Port.h"

struct st_W6InputPortInfo : st_W6Port
{
    static constexpr int blockSize = 48;

    int m_input_mode = 0;
    int m_width = 0;
    int m_height = 0;
    int m_nHotBackupEn = 0;
    int m_nHotBackupCardID = 0;
    int m_nHotBackupPortID = 0;
    int m_nRBrightness = 0;
    int m_nGBrightness = 0;
    int m_nBBrightness = 0;
    int m_nRContrast = 0;
    int m_nGContrast = 0;
    int m_nBContrast = 0;
    int m_connect_mode = 0;
    int portType = 1;
    int m_screen = -1;
    bool m_enableEdid = false;
    int m_customizeWidth = 0;
    int m_customizeHeight = 0;

    std::shared_ptr<st_W6Port> clone() const override { return std::make_shared<st_W6InputPortInfo>(*this); }
    Fields fields() const override;
    void readFields(const FieldLookup &lookup) override;
    // The 48-byte parameter block the device takes: m_input_mode to m_nBContrast.
    QByteArray block() const;

    // The largest custom EDID width and height of a port type; false for a
    // type with no limits of its own.
    static bool edidLimits(int portType, int *maxWidth, int *maxHeight);
};
