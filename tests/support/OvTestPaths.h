#pragma once
// Folders a test may use: a fresh temporary folder per test lives in
// QTemporaryDir; the build folder is where tests leave screenshots for people.
#include <QString>
#include <QtGlobal>

namespace OvTest {
inline QString buildDir() { return QStringLiteral(OV_TEST_BINARY_DIR_PATH); }
inline QString sourceDir() { return QStringLiteral(OV_TEST_SOURCE_DIR_PATH); }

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
