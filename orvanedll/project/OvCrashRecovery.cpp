#include "project/OvCrashRecovery.h"

#include "project/OvProjectFile.h"
#include "project/OvProjectUpgrade.h"

#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvProjectFileCheck.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPixmap>

namespace {

void tell(const QString &text)
{
    qWarning().noquote() << "Crash recovery:" << text;
    OvTipDlg::warning(QApplication::activeWindow(), OvCrashRecovery::tr("自动恢复"), text);
}

} // namespace

QString OvCrashRecovery::backupFolderOf(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/backup");
}

OvCrashRecovery OvCrashRecovery::ask(const QString &dataFolder)
{
    OvCrashRecovery recovery;
    recovery.m_backupFolder = backupFolderOf(dataFolder);
    if (!QFileInfo(recovery.m_backupFolder).isDir()
        || OvConfiger::instance()->getConfigBool(QStringLiteral("Unattended")))
        return recovery;
    const auto answer = OvTipDlg::question(QApplication::activeWindow(), tr("自动恢复"),
                                           tr("该工程上次未正常关闭，是否自动恢复?"),
                                           OvFrameDialog::Yes | OvFrameDialog::No, OvFrameDialog::Yes);
    if (answer != OvFrameDialog::Yes) {
        QDir(recovery.m_backupFolder).removeRecursively();
        return recovery;
    }
    // The copy passes every check the open of the main file makes, here and
    // quietly: a refusal is told once, as a recovery that could not be made.
    const QString copyPath = recovery.m_backupFolder + QLatin1Char('/') + OvProjectFile::crashCopyName;
    QString reason;
    if (OvProjectFileCheck::check(copyPath, &reason) == OvProjectFileCheck::Usable)
        OvProjectUpgrade::instance()->checkQuietly(copyPath, &reason);
    const OvDataPack copy = reason.isEmpty() ? OvProjectFile::readDocument(copyPath) : OvDataPack::nullHandle();
    if (!copy.isValid() || copy.name() != QLatin1String("Project")) {
        tell(tr("恢复副本已损坏，工程按上次保存的内容打开。") + QLatin1Char('\n') + reason);
        QDir(recovery.m_backupFolder).removeRecursively();
        return recovery;
    }
    recovery.m_copy = copy;
    return recovery;
}

bool OvCrashRecovery::putInPlace(const QString &mainPath, const QString &dataFolder) const
{
    if (!restores())
        return false;
    // The pictures first: until the copy is in place the main file still
    // finds every picture it names. The copy goes in place in one step, so
    // the main file is never missing.
    QMap<QString, QPixmap> pictures;
    OvProjectFile::loadImages(m_backupFolder, pictures);
    QString error;
    if (!OvProjectFile::writePictures(dataFolder, pictures, &error)
        || !OvProjectFile::writeDocument(mainPath, m_copy, &error)) {
        tell(tr("恢复副本无法写入，工程按上次保存的内容打开。") + QLatin1Char('\n') + error);
        return false;
    }
    OvProjectFile::removeOtherPictures(dataFolder, pictures);
    return true;
}
