#pragma once
// What the role page suites share: a station network that is ready without
// a core (this station "10.0.0.5:Orvane", relation lists kept in memory),
// the settings the pages read, and the sealed password store cleared.
#include "remote/OvPasswordManager.h"
#include "shell/OvSDNetwork.h"

#include "ovconfig/OvConfiger.h"

#include <QMap>

#include <gtest/gtest.h>

namespace RolePagesTest {

class ReadyNetwork : public OvSDNetwork
{
public:
    ReadyNetwork() { install(this); }
    ~ReadyNetwork() override { install(nullptr); }

    bool hasCore() const override { return ready; }
    OvNetData localNode() const override
    {
        OvNetData own;
        own.address = QHostAddress(QStringLiteral("10.0.0.5"));
        own.identifier = QStringLiteral("Orvane");
        return own;
    }
    QStringList nodeNames(int roleMask) const override { return lists.value(roleMask); }
    void setRelations(int roleMask, const QStringList &names) override
    {
        lists.insert(roleMask, names);
        ++relationWrites;
    }

    bool ready = true;
    QMap<int, QStringList> lists;
    int relationWrites = 0;
};

class RolePages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *key : {"0SlaveAutoConnect", "SDNetworkConnectionAllow", "PrePlanSysnMode",
                                "SDNetworkConnectionPwd"})
            OvConfiger::instance()->removeConfigValue(QLatin1String(key));
    }
    static QString password(const QString &key) { return OvPasswordManager::shared()->password(key); }
    static void setPassword(const QString &key, const QString &text)
    {
        OvPasswordManager::shared()->setPassword(key, text);
    }

    ReadyNetwork network;
};

} // namespace RolePagesTest
