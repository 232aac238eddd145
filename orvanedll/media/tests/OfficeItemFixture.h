#pragma once
// The fixture of the office item tests: a document in the test's folder, the
// document cache beside it, and a runner hub started on the fake office
// runner with a script, whose log the tests read. The item goes before the
// hub that serves it.
#include "MediaTestSupport.h"
#include "OfficeTestCache.h"

#include "media/OvMediaCommands.h"
#include "media/OvOfficeServer.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvTestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace MediaTest {

template <class Item>
class OfficeItemFixture : public ::testing::Test
{
protected:
    static constexpr int waitMs = 20000;
    KeptSeam<OvMediaCommands> keptCommands;

    void TearDown() override
    {
        keptCommands.restore();
        OvConfiger::instance()->removeConfigValue("SwitchEffLen");
        item.reset();
        hub.reset();
        qunsetenv("OV_FAKE_RUNNER_SCRIPT");
        qunsetenv("OV_FAKE_RUNNER_LOG");
    }

    // The document `name`, its bytes unique to this test, and the cache for it.
    void writeDocument(const QString &name, const QByteArray &words)
    {
        cache = officeTestCache(dir);
        document = dir.filePath(name);
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(words + " " + QUuid::createUuid().toByteArray());
    }
    // A new hub whose runner plays the script (an item and hub made before go first).
    void startHub(const QString &script)
    {
        item.reset();
        hub.reset();
        const QString runner = dir.filePath("OvOfficeRunner");
        if (!QFile::exists(runner)) {
            ASSERT_TRUE(QFile::link(OvTest::buildDir() + "/bin/ov_fake_runner", runner));
        }
        qputenv("OV_FAKE_RUNNER_LOG", dir.filePath("runner.log").toLocal8Bit());
        qputenv("OV_FAKE_RUNNER_SCRIPT", script.toUtf8());
        OvRunnerHubOptions options;
        options.runnerFolder = dir.path();
        hub = std::make_unique<OvOfficeServer>(options);
    }
    QString runnerLog() const
    {
        QFile file(dir.filePath("runner.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    template <class Done>
    bool waitFor(Done done)
    {
        return QTest::qWaitFor(done, waitMs);
    }

    QTemporaryDir dir;
    std::unique_ptr<OvMD5CacheManager> cache;
    std::unique_ptr<OvOfficeServer> hub;
    std::unique_ptr<Item> item;
    QString document;
};

} // namespace MediaTest
