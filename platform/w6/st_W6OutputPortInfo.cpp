#include "w6/st_W6OutputPortInfo.h"

st_W6Port::Fields st_W6OutputPortInfo::fields() const
{
    Fields all = st_W6Port::fields();
    all += Fields{{QStringLiteral("m_bEnableOutput"), m_bEnableOutput},
                  {QStringLiteral("bSetValidRect"), bSetValidRect},
                  {QStringLiteral("bEnableBakup"), bEnableBakup},
                  {QStringLiteral("screen"), screen},
                  {QStringLiteral("_outCardType"), _outCardType},
                  {QStringLiteral("m_nPortEnable"), m_nPortEnable},
                  {QStringLiteral("m_nRBrightness"), m_nRBrightness},
                  {QStringLiteral("m_nGBrightness"), m_nGBrightness},
                  {QStringLiteral("m_nBBrightness"), m_nBBrightness},
                  {QStringLiteral("m_nRContrast"), m_nRContrast},
                  {QStringLiteral("m_nGContrast"), m_nGContrast},
                  {QStringLiteral("m_nBContrast"), m_nBContrast},
                  {QStringLiteral("m_iValidWidth"), m_iValidWidth},
                  {QStringLiteral("m_iValidHeight"), m_iValidHeight},
                  {QStringLiteral("m_iDisplayLeft"), m_iDisplayLeft},
                  {QStringLiteral("m_iDisplayTop"), m_iDisplayTop},
                  {QStringLiteral("m_iDisplayRight"), m_iDisplayRight},
                  {QStringLiteral("m_iDisplayBottom"), m_iDisplayBottom}};
    return all;
}

void st_W6OutputPortInfo::readFields(const FieldLookup &lookup)
{
    st_W6Port::readFields(lookup);
    readBool(lookup, "m_bEnableOutput", m_bEnableOutput);
    readBool(lookup, "bSetValidRect", bSetValidRect);
    readBool(lookup, "bEnableBakup", bEnableBakup);
    readInt(lookup, "screen", screen);
    readInt(lookup, "_outCardType", _outCardType);
    readInt(lookup, "m_nPortEnable", m_nPortEnable);
    readInt(lookup, "m_nRBrightness", m_nRBrightness);
    readInt(lookup, "m_nGBrightness", m_nGBrightness);
    readInt(lookup, "m_nBBrightness", m_nBBrightness);
    readInt(lookup, "m_nRContrast", m_nRContrast);
    readInt(lookup, "m_nGContrast", m_nGContrast);
    readInt(lookup, "m_nBContrast", m_nBContrast);
    readInt(lookup, "m_iValidWidth", m_iValidWidth);
    readInt(lookup, "m_iValidHeight", m_iValidHeight);
    readInt(lookup, "m_iDisplayLeft", m_iDisplayLeft);
    readInt(lookup, "m_iDisplayTop", m_iDisplayTop);
    readInt(lookup, "m_iDisplayRight", m_iDisplayRight);
    readInt(lookup, "m_iDisplayBottom", m_iDisplayBottom);
}

QByteArray st_W6OutputPortInfo::block() const
{
    QList<int> words{m_nPortEnable};
    for (int word : reserved)
        words.append(word);
    words += QList<int>{m_iValidWidth,    m_iValidHeight,  m_iDisplayLeft,  m_iDisplayTop,
                        m_iDisplayRight,  m_iDisplayBottom, m_nRBrightness, m_nGBrightness,
                        m_nBBrightness,   m_nRContrast,     m_nGContrast,   m_nBContrast};
    return littleEndianWords(words);
}
