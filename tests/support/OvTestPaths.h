#pragma once
// Folders a test may use: a fresh temporary folder per test lives in
// QTemporaryDir; the build folder is where tests leave screenshots for people.
#include <QString>

namespace OvTest {
inline QString buildDir() { return QStringLiteral(OV_TEST_BINARY_DIR_PATH); }
inline QString sourceDir() { return QStringLiteral(OV_TEST_SOURCE_DIR_PATH); }
}
