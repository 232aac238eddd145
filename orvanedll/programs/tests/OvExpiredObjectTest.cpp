// Expired program objects and the container that records them by GUID.
#include "programs/OvExpiredObjContainer.h"
#include "programs/OvExpiredObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString sharedGuid = QStringLiteral("{6a1d0c55-0000-4000-8000-000000000001}");

std::unique_ptr<OvExpiredObject> objectWithId(OvExpiredObjContainer *container, const QString &guid)
{
    auto object = std::make_unique<OvExpiredObject>(container);
    object->setSafeId(guid);
    return object;
}

} // namespace

TEST(ExpiredObjects, FirstObjectOfAGuidStaysRecorded)
{
    OvExpiredObjContainer container;
    auto first = objectWithId(&container, sharedGuid);
    auto second = objectWithId(&container, sharedGuid);
    EXPECT_FALSE(first->isExpired());
    EXPECT_TRUE(first->setExpired(true));
    EXPECT_TRUE(second->setExpired(true));
    EXPECT_TRUE(second->isExpired());
    EXPECT_EQ(container.expiredCount(), 1);
    EXPECT_EQ(container.expiredObject(sharedGuid), first.get());
    // Bringing back the one that is not recorded leaves the record alone.
    EXPECT_FALSE(second->setExpired(false));
    EXPECT_EQ(container.expiredObject(sharedGuid), first.get());
    container.addExpired(nullptr);
    EXPECT_EQ(container.expiredCount(), 1);
}

TEST(ExpiredObjects, ClearingTheFlagKeepsTheRecordAndDestroyedObjectsLeave)
{
    OvExpiredObjContainer container;
    auto revived = objectWithId(&container, sharedGuid);
    revived->setExpired(true);
    revived->setExpired(false);
    EXPECT_FALSE(revived->isExpired());
    EXPECT_EQ(container.expiredObject(sharedGuid), revived.get()) << "the container's map is unchanged";
    revived.reset();
    EXPECT_EQ(container.expiredObject(sharedGuid), nullptr);

    auto gone = objectWithId(&container, QStringLiteral("{gone}"));
    gone->setExpired(true);
    ASSERT_EQ(container.expiredCount(), 1);
    gone.reset();
    EXPECT_EQ(container.expiredCount(), 0) << "no pointer to a destroyed object stays behind";
}

TEST(ExpiredObjects, WithoutAContainerOnlyTheFlagChanges)
{
    OvExpiredObject object(nullptr);
    EXPECT_TRUE(object.setExpired(true));
    EXPECT_TRUE(object.isExpired());
    EXPECT_FALSE(object.setExpired(false));
    EXPECT_FALSE(object.isExpired());
}
