#include "stage/OvSwitchEffectLength.h"

#include "ovconfig/OvConfiger.h"

namespace {
bool overridden = false;
qint64 overrideMs = 0;
} // namespace

qint64 OvSwitchEffectLength::current()
{
    if (overridden)
        return overrideMs;
    return OvConfiger::instance()->getConfigInt64(QString::fromLatin1(settingKey));
}

OvSwitchEffectLength::OvSwitchEffectLength(qint64 ms) : m_hadOverride(overridden), m_previous(overrideMs)
{
    overridden = true;
    overrideMs = ms;
}

OvSwitchEffectLength::~OvSwitchEffectLength()
{
    overridden = m_hadOverride;
    overrideMs = m_previous;
}
