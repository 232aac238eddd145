#pragma once
// The document cache of the office item tests: kept in the test's own
// folder, with no media cache folder and no disk-space check.
#include "md5cache/OvMD5CacheManager.h"

#include <QTemporaryDir>

#include <memory>

namespace MediaTest {

inline std::unique_ptr<OvMD5CacheManager> officeTestCache(const QTemporaryDir &dir)
{
    OvMD5CacheManager::Environment env;
    env.appDataPath = dir.filePath("appdata");
    env.mediaCachePath = [] { return QString(); };
    env.diskSpace = [](const QString &) { return OvMD5CacheManager::DiskSpace(); };
    return std::make_unique<OvMD5CacheManager>(env);
}

} // namespace MediaTest
