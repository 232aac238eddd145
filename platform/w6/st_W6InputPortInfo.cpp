#include "w6/st_W6InputPortInfo.h"

st_W6Port::Fields st_W6InputPortInfo::fields() const
{
    Fields all = st_W6Port::fields();
    all += Fields{{QStringLiteral("portType"), portType},
                  {QStringLiteral("m_connect_mode"), m_connect_mode},
                  {QStringLiteral("m_screen"), m_screen},
                  {QStringLiteral("m_enableEdid"), m_enableEdid},
                  {QStringLiteral("m_customizeWidth"), m_customizeWidth},
                  {QStringLiteral("m_customizeHeight"), m_customizeHeight},
                  {QStringLiteral("m_width"), m_width},
                  {QStringLiteral("m_height"), m_height},
                  {QStringLiteral("m_input_mode"), m_input_mode},
                  {QStringLiteral("m_nHotBackupEn"), m_nHotBackupEn},
                  {QStringLiteral("m_nHotBackupCardID"), m_nHotBackupCardID},
                  {QStringLiteral("m_nHotBackupPortID"), m_nHotBackupPortID},
                  {QStringLiteral("m_nRBrightness"), m_nRBrightness},
                  {QStringLiteral("m_nGBrightness"), m_nGBrightness},
                  {QStringLiteral("m_nBBrightness"), m_nBBrightness},
                  {QStringLiteral("m_nRContrast"), m_nRContrast},
                  {QStringLiteral("m_nGContrast"), m_nGContrast},
                  {QStringLiteral("m_nBContrast"), m_nBContrast}};
    return all;
}

void st_W6InputPortInfo::readFields(const FieldLookup &lookup)
{
    st_W6Port::readFields(lookup);
    readInt(lookup, "portType", portType);
    readInt(lookup, "m_connect_mode", m_connect_mode);
    readInt(lookup, "m_screen", m_screen);
    readBool(lookup, "m_enableEdid", m_enableEdid);
    readInt(lookup, "m_customizeWidth", m_customizeWidth);
    readInt(lookup, "m_customizeHeight", m_customizeHeight);
    readInt(lookup, "m_width", m_width);
    readInt(lookup, "m_height", m_height);
    readInt(lookup, "m_input_mode", m_input_mode);
    readInt(lookup, "m_nHotBackupEn", m_nHotBackupEn);
    readInt(lookup, "m_nHotBackupCardID", m_nHotBackupCardID);
    readInt(lookup, "m_nHotBackupPortID", m_nHotBackupPortID);
    readInt(lookup, "m_nRBrightness", m_nRBrightness);
    readInt(lookup, "m_nGBrightness", m_nGBrightness);
    readInt(lookup, "m_nBBrightness", m_nBBrightness);
    readInt(lookup, "m_nRContrast", m_nRContrast);
    readInt(lookup, "m_nGContrast", m_nGContrast);
    readInt(lookup, "m_nBContrast", m_nBContrast);
}

QByteArray st_W6InputPortInfo::block() const
{
    return littleEndianWords({m_input_mode, m_width, m_height, m_nHotBackupEn, m_nHotBackupCardID,
                              m_nHotBackupPortID, m_nRBrightness, m_nGBrightness, m_nBBrightness, m_nRContrast,
                              m_nGContrast, m_nBContrast});
}

bool st_W6InputPortInfo::edidLimits(int type, int *maxWidth, int *maxHeight)
{
    switch (type) {
    case 1:
        *maxWidth = 2048;
        *maxHeight = 2048;
        return true;
    case 2:
        *maxWidth = 8000;
        *maxHeight = 4096;
        return true;
    default:
        return false;
    }
}
