#include "ovconfig/OvWaitSetting.h"

#include "ovconfig/OvConfiger.h"

#include <QtGlobal>

#include <utility>

OvWaitSetting::OvWaitSetting(QString key, int defaultMs) : m_key(std::move(key)), m_defaultMs(defaultMs) {}

int OvWaitSetting::ms() const
{
    const OvConfiger *settings = OvConfiger::instance();
    return qMax(0, settings->isStored(m_key) ? settings->getConfigInt(m_key) : m_defaultMs);
}
