#pragma once
// Sets one key of the settings store for as long as it lives, then gives the
// key back the value it had (or none).
#include "ovconfig/OvConfiger.h"

#include <QString>
#include <QVariant>

class OvScopedSetting
{
public:
    OvScopedSetting(QString key, const QVariant &value) : m_key(std::move(key))
    {
        OvConfiger *settings = OvConfiger::instance();
        m_hadValue = settings->isStored(m_key);
        m_kept = settings->value(m_key);
        settings->setConfigValue(m_key, value);
    }
    ~OvScopedSetting()
    {
        OvConfiger *settings = OvConfiger::instance();
        if (m_hadValue)
            settings->setConfigValue(m_key, m_kept);
        else
            settings->removeConfigValue(m_key);
    }
    OvScopedSetting(const OvScopedSetting &) = delete;
    OvScopedSetting &operator=(const OvScopedSetting &) = delete;

private:
    QString m_key;
    bool m_hadValue = false;
    QVariant m_kept;
};
