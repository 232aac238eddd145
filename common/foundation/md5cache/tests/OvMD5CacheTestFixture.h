#pragma once
// A cache manager over a temporary application-data folder, with a clock the
// test moves and a media cache folder the test chooses.
#include "md5cache/OvMD5CacheManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

class OvMD5CacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path();
        appData = root + QStringLiteral("/AppData");
        mediaCache = std::make_shared<QString>(root + QStringLiteral("/media/MediaCache"));
        clock = std::make_shared<QDateTime>(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    }

    OvMD5CacheManager::Environment environment(qint64 freeBytes = qint64(1) << 40) const
    {
        OvMD5CacheManager::Environment env;
        env.appDataPath = appData;
        auto media = mediaCache;
        env.mediaCachePath = [media] { return *media; };
        auto now = clock;
        env.now = [now] { return *now; };
        env.diskSpace = [freeBytes](const QString &) {
            OvMD5CacheManager::DiskSpace space;
            space.valid = true;
            space.freeBytes = freeBytes;
            space.volume = QStringLiteral("/srv");
            return space;
        };
        return env;
    }

    std::unique_ptr<OvMD5CacheManager> makeManager() const
    {
        return std::make_unique<OvMD5CacheManager>(environment());
    }

    QString writeFile(const QString &relative, const QByteArray &content,
                      const QDateTime &modified = QDateTime()) const
    {
        const QString path = root + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Written out first: a flush after setting the time would stamp it
        // with the coarse kernel clock again.
        file.flush();
        if (modified.isValid())
            file.setFileTime(modified, QFileDevice::FileModificationTime);
        file.close();
        return path;
    }

    static void setModified(const QString &path, const QDateTime &modified)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    QString cacheDir() const { return appData + QStringLiteral("/FileCache"); }
    QString indexFile() const { return cacheDir() + QStringLiteral("/cache.dat"); }

    QTemporaryDir tmp;
    QString root;
    QString appData;
    std::shared_ptr<QString> mediaCache;
    std::shared_ptr<QDateTime> clock;
};
