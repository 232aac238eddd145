#pragma once
// An output port of a W6 card: its valid area, where it sits on the
// processor's output canvas (right and bottom are coordinates), its colour,
// and whether it is enabled.
#include "w6/st_W6Port.h"

#include <array>

struct st_W6OutputPortInfo : st_W6Port
{
    static constexpr int blockSize = 88;

    int m_nPortEnable = 0;
    // Carried to the device as they are; no key stores them.
    std::array<int, 9> reserved{};
    int m_iValidWidth = 0;
    int m_iValidHeight = 0;
    int m_iDisplayLeft = 0;
    int m_iDisplayTop = 0;
    int m_iDisplayRight = 0;
    int m_iDisplayBottom = 0;
    int m_nRBrightness = 0;
    int m_nGBrightness = 0;
    int m_nBBrightness = 0;
    int m_nRContrast = 0;
    int m_nGContrast = 0;
    int m_nBContrast = 0;
    int _outCardType = 0;
    bool m_bEnableOutput = true;
    bool bSetValidRect = false;
    bool bEnableBakup = false;
    int screen = -1;

    std::shared_ptr<st_W6Port> clone() const override { return std::make_shared<st_W6OutputPortInfo>(*this); }
    Fields fields() const override;
    void readFields(const FieldLookup &lookup) override;
    // The 88-byte parameter block the device takes: m_nPortEnable, the
    // reserved words, then m_iValidWidth to m_nBContrast.
    QByteArray block() const;
};
