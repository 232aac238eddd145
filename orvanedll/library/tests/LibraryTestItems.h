#pragma once
// Media items for the media manager's suites: any kind, a count of their
// initialisations, an initialisation that can be held on a latch, and a
// pre-plan with the "isusing" flag of a stage.
#include "library/OvStagePrePlan.h"
#include "media/OvCoreMediaUser.h"
#include "media/OvMediaItemBase.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvThreadLatch.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace LibraryTest {

// Writes a small file; false when it could not.
inline bool writeFile(const QString &path, const QByteArray &bytes = "media")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class TestItem : public OvMediaItemBase
{
public:
    TestItem(int type, const QString &name = QString(), const QString &path = QString())
        : OvMediaItemBase(type, createGuid(), name)
    {
        record()->path = path;
    }
    ~TestItem() override
    {
        OvSafeObject::invalidate(this);
        if (onDestroyed)
            onDestroyed();
    }

    bool initialize() override
    {
        ++initialisations;
        if (holdInit) {
            started.release();
            proceed.tryAcquire(20000);
        }
        return OvMediaItemBase::initialize();
    }

    IOrvaneRenderObject *createCoreMedia(int) override { return nullptr; }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *) override { return true; }
    void updateFromPack(const OvDataPack &) override {}

    std::atomic<int> initialisations{0};
    // Held initialisations report on `started` and wait for `proceed`.
    bool holdInit = false;
    OvTest::ThreadLatch started;
    OvTest::ThreadLatch proceed;
    std::function<void()> onDestroyed;
};

class TestPrePlan : public TestItem, public OvStagePrePlan
{
public:
    explicit TestPrePlan(const QString &name = QString())
        : TestItem(MT_PrePlan, name)
    {
    }
    bool isUsing() const override { return using_; }
    void setUsing(bool on) override { using_ = on; }

    bool using_ = false;
};

// A user that follows an item's states, so that the item counts as played.
class MediaTestUser : public OvCoreMediaUser
{
public:
    void onInitStateChanged(OvCoreMediaCreator *, int &state) override { initStates.push_back(state); }
    std::vector<int> initStates;
};

template <class Item = TestItem, class... Args>
std::shared_ptr<Item> makeItem(Args &&...args)
{
    return std::make_shared<Item>(std::forward<Args>(args)...);
}

// Keeps the settings store of the suites in a temporary folder; call it
// before the first use of the store.
inline void useTemporarySettings()
{
    static QTemporaryDir settings;
    OvConfiger::setDefaultRegRoot(settings.path());
}

constexpr int kWaitMs = 20000;

// Runs events until the condition holds; false when it did not within the
// generous time-out.
inline bool waitFor(const std::function<bool()> &condition)
{
    return !InvokerHelper::waitUntil(kWaitMs, condition) || condition();
}

// A core object address the manager only stores and compares.
inline IOrvaneRenderObject *fakeCore(int &anchor)
{
    return reinterpret_cast<IOrvaneRenderObject *>(&anchor);
}

} // namespace LibraryTest
