#include "process/OvUserIdentity.h"

#include <gtest/gtest.h>

#include <QProcess>

// The answers agree with what the system's own tool says of this process's user.
TEST(OvUserIdentity, AgreesWithTheSystemsIdTool)
{
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-u")});
    ASSERT_TRUE(id.waitForFinished(10000));
    const QString uid = QString::fromLatin1(id.readAllStandardOutput()).trimmed();
    EXPECT_EQ(OvUserIdentity::isSuperUser(), uid == QLatin1String("0"));

    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    ASSERT_TRUE(id.waitForFinished(10000));
    const QString name = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    EXPECT_EQ(OvUserIdentity::userName(), name.isEmpty() ? uid : name);
}
