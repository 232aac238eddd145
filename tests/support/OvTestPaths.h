#pragma once
// Folders a test may use: a fresh temporary folder per test lives in
// QTemporaryDir; the build folder is where tests leave screenshots for people.
#include <QString>
#include <QByteArray>

namespace OvTest {
inline QString buildDir() { return QString::fromLocal8Bit(qgetenv("OV_TEST_BINARY_DIR")); }
inline QString sourceDir() { return QString::fromLocal8Bit(qgetenv("OV_TEST_SOURCE_DIR")); }
}
