#include "features/record/OvVideoRecordManager.h"

#include "shell/OvFileIniManager.h"

#include <QDir>
#include <QStandardPaths>

OvVideoRecordManager::OvVideoRecordManager()
    : record(std::make_shared<st_VideoRecordStru>())
{
    record->name = tr("合成");
    record->path = initialFolder();
}

QString OvVideoRecordManager::initialFolder()
{
    QString folder = OvFileIniManager::value(QStringLiteral("ProjectPath"), QString()).toString();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QDir::toNativeSeparators(folder);
}

OvDataPack OvVideoRecordManager::pack() const
{
    return record->pack();
}

void OvVideoRecordManager::unpack(const OvDataPack &pack, bool)
{
    record->unpack(pack);
}
