#pragma once
// Folders a test may use: a fresh temporary folder per test lives in
// QTemporaryDir; the build folder is where tests leave screenshots for people.
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace OvTest {
inline QString buildDir() { return QStringLiteral(OV_TEST_BINARY_DIR_PATH); }
inline QString sourceDir() { return QStringLiteral(OV_TEST_SOURCE_DIR_PATH); }

// The built libMediaPlayCore.so. The build folder's compiled-in path exists
// only where the build ran (scripts/build.sh binds the tree onto a fixed
// path that is gone outside its mount), so the running program looks first
// beside itself, as the product does, then in the build's bin/ folder next
// to its own (build/bench/ and build/bin/ are siblings), and only then at
// the compiled-in build folder. The first of those that exists, else the
// compiled-in one, whose load failure names it.
inline QString playerCoreLibraryPath()
{
    const QString name = QStringLiteral("libMediaPlayCore.so");
    const QString compiledIn = buildDir() + QStringLiteral("/bin/") + name;
    if (!QCoreApplication::instance())
        return compiledIn;
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString &candidate : {here + QLatin1Char('/') + name, here + QStringLiteral("/../bin/") + name,
                                     compiledIn})
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    return compiledIn;
}

// Where tests keep what costs CPU to make and comes out the same every run
// (generated clips, the GL driver's compiled shaders), each under a name
// made from what it was made from: OV_TEST_CACHE_DIR where set (CI keeps one
// for every clone, as it keeps the compiler's), else the build folder.
inline QString cacheDir()
{
    const QString shared = qEnvironmentVariable("OV_TEST_CACHE_DIR");
    return shared.isEmpty() ? buildDir() : shared;
}
}
