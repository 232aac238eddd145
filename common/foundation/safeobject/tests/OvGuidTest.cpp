// New GUIDs: braced text that QUuid reads back as a random (version 4)
// GUID of the DCE variant, and no two alike among many.
#include "safeobject/OvGuid.h"

#include <QSet>
#include <QUuid>

#include <gtest/gtest.h>

TEST(CreateGuid, GivesDistinctBracedRandomGuids)
{
    QSet<QString> seen;
    for (int i = 0; i < 20000; ++i) {
        const QString text = createGuid();
        ASSERT_EQ(text.size(), 38) << qPrintable(text);
        ASSERT_TRUE(text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'))) << qPrintable(text);
        const QUuid uuid(text);
        ASSERT_FALSE(uuid.isNull()) << qPrintable(text);
        EXPECT_EQ(uuid.version(), QUuid::Random) << qPrintable(text);
        EXPECT_EQ(uuid.variant(), QUuid::DCE) << qPrintable(text);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 20000);
}
