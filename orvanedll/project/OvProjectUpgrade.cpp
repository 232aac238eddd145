#include "project/OvProjectUpgrade.h"

#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectParts.h"
#include "project/OvSidePictureFile.h"

#include "dialogs/OvTipDlg.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "singleton/Instance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

OvProjectUpgrade::OvProjectUpgrade() : data(std::make_shared<OvProjectData>())
{
    addSteps();
}

OvProjectUpgrade *OvProjectUpgrade::instance()
{
    return Instance<OvProjectUpgrade>::instance();
}

void OvProjectUpgrade::addStep(const QString &version, const QString &note,
                               std::function<bool(const OvDataPack &)> check,
                               std::function<bool(const QString &)> loader, std::function<void()> step)
{
    steps.push_back({OvLayoutVersion(version), note, std::move(check), std::move(loader), std::move(step)});
}

void OvProjectUpgrade::refuse(const QString &text, int busMessage)
{
    if (quietReason) {
        *quietReason = text;
        return;
    }
    OvTipDlg::warning(QApplication::activeWindow(), tr("打开工程"), text, OvFrameDialog::Ok, OvFrameDialog::NoButton);
    if (busMessage)
        if (OvMsgEngine *bus = OvMsgEngine::instance())
            bus->sendSignal(busMessage, false);
}

std::shared_ptr<OvProjectData> OvProjectUpgrade::checkAndUpgrade(const QString &mainPath)
{
    data = std::make_shared<OvProjectData>();
    const OvDataPack pack = OvProjectManager::readProjectXml(mainPath);
    if (!pack.isValid()) {
        if (!quietReason && OvConfiger::instance()->getConfigBool(QStringLiteral("RT_AutoTesting"))) {
            if (OvMsgEngine *bus = OvMsgEngine::instance())
                bus->sendSignal(1154, false);
        } else {
            refuse(tr("工程文件不存在或者已损坏！"), 1154);
        }
        return nullptr;
    }
    const OvLayoutVersion version(pack.valueText(QStringLiteral("project_version"), QStringLiteral("2.1")));
    if (version.isNewerThan(currentVersion())) {
        refuse(tr("工程文件版本过新，无法加载！"), 1163);
        return nullptr;
    }
    int row = int(steps.size()) - 1;
    while (row >= 0 && !(steps[size_t(row)].version == version))
        --row;
    if (row < 0) {
        refuse(tr("工程文件版本过老，无法加载！"), 1154);
        return nullptr;
    }
    data->pack = pack;
    if (!steps[size_t(row)].check(data->pack)) {
        refuse(tr("工程文件数据异常，无法加载！"), 0);
        return nullptr;
    }
    steps[size_t(row)].loader(mainPath);
    for (size_t later = size_t(row) + 1; later < steps.size(); ++later)
        if (steps[later].step)
            steps[later].step();
    putChildrenInOrder(data->pack);
    if (!currentStep().check(data->pack)) {
        refuse(tr("工程文件不完整，无法加载！"), 0);
        return nullptr;
    }
    return data;
}

std::shared_ptr<OvProjectData> OvProjectUpgrade::checkQuietly(const QString &path, QString *reason)
{
    quietReason = reason;
    std::shared_ptr<OvProjectData> checked = checkAndUpgrade(path);
    quietReason = nullptr;
    return checked;
}

void OvProjectUpgrade::putChildrenInOrder(OvDataPack &root)
{
    for (OvDataPack child : root.children())
        if (child.name() == QLatin1String("PrePlanGroups"))
            child.setName(QStringLiteral("PrePlanLib"));
    const QStringList &order = OvProjectParts::childNames();
    // Unknown names go last, in their order, so the check sees them.
    const auto rank = [&order](const OvDataPack &pack) {
        const int index = order.indexOf(pack.name());
        return index < 0 ? order.size() : index;
    };
    root.sortChildren([&rank](const OvDataPack &a, const OvDataPack &b) { return rank(a) < rank(b); });
}

// A damaged pictures file costs the pictures, not the project: the operator
// is told and the project opens without them.
bool OvProjectUpgrade::readSideFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QMap<QString, QImage> pictures;
    QString reason;
    if (!OvSidePictureFile::read(file, pictures, &reason)) {
        qCWarning(lcOrvane).noquote() << "The pictures file" << path << "was not read:" << reason;
        refuse(tr("工程的图片文件已损坏，图片未载入：%1（%2）").arg(QDir::toNativeSeparators(path), reason), 0);
        return false;
    }
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture)
        data->images.insert(picture.key(), QPixmap::fromImage(picture.value()));
    return true;
}

bool OvProjectUpgrade::loadSideImages(const QString &mainPath)
{
    const QString windowsPath = QString(mainPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
    return readSideFile(OvProjectManager::sideFilePath(windowsPath));
}

bool OvProjectUpgrade::loadSideImagesByGuid(const QString &mainPath)
{
    const QString windowsPath = QString(mainPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString current = OvProjectManager::sideFilePath(windowsPath);
    if (QFileInfo::exists(current))
        return readSideFile(current);
    const QString legacy =
        OvProjectManager::legacySideFilePath(windowsPath, data->pack.valueText(QStringLiteral("guid")));
    return legacy.isEmpty() || readSideFile(legacy);
}

bool OvProjectUpgrade::loadThumbnailFolder(const QString &mainPath)
{
    const int type = data->pack.value(QStringLiteral("project_type")).toInt();
    const QString folder = type != 0 ? QFileInfo(mainPath).absolutePath()
                                     : OvProjectManager::dataFolderOf(data->pack.valueText(QStringLiteral("guid")));
    if (!folder.isEmpty())
        OvProjectFile::loadImages(folder, data->images);
    return true;
}
