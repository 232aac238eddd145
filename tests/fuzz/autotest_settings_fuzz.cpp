// Fuzz target: the automatic tester's "autoTest.ini" (the media folder and
// the texts of the ticked operations). What reads must stay within the
// reader's caps and write and read back the same.
#include "OvFuzzFile.h"
#include "OvFuzzQt.h"

#include "features/diagnostics/OvAutoTestSettings.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string file = OvFuzz::writeInputFile("autotest_settings_", data, size);
    if (file.empty())
        return 0;
    const OvAutoTestSettings read = OvAutoTestSettings::read(QString::fromStdString(file));
    OvFuzz::require(read.path.size() <= OvAutoTestSettings::maxTextLength);
    OvFuzz::require(read.checks.size() <= OvAutoTestSettings::maxChecks);
    for (const QString &text : read.checks)
        OvFuzz::require(!text.isEmpty() && text.size() <= OvAutoTestSettings::maxTextLength);
    const QString again = QString::fromStdString(file) + QStringLiteral(".again");
    QFile::remove(again);
    OvFuzz::require(read.write(again));
    const OvAutoTestSettings back = OvAutoTestSettings::read(again);
    QFile::remove(again);
    OvFuzz::require(back.path == read.path.trimmed());
    OvFuzz::require(back.checks == read.checks);
    return 0;
}
