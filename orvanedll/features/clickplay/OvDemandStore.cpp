#include "features/clickplay/OvDemandStore.h"

#include "features/clickplay/OvDemandPassword.h"
#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneDllProvider.h"

#include "ovconfig/OvConfiger.h"
#include "ovconfig/OvDemandKeys.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>

namespace {

QString organisation()
{
    IOrvaneHostContext *context = OrvaneDllProvider::instance()->hostContext();
    QString product = context ? context->productName() : QString();
    if (product.isEmpty())
        product = QStringLiteral("Orvane");
    if (OvConfiger::instance()->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display"))
        product += QStringLiteral("/Display");
    return product;
}

// The parts of a joined value when there are exactly `count` of them, else
// the fallback's; a part that is not a number reads as 0.
QList<int> joinedNumbers(const QString &text, int count, const QStringList &fallback)
{
    QStringList parts = text.split(OvDemandKeys::separator());
    if (parts.size() != count)
        parts = fallback;
    QList<int> numbers;
    for (const QString &part : parts)
        numbers.append(part.toInt());
    return numbers;
}

OvDemandFiles readCell(QSettings &settings, const QString &name)
{
    OvDemandFiles cell;
    const QStringList place = name.split(QLatin1Char('-'));
    cell.row = place.value(0).toInt();
    cell.col = place.value(1).toInt();
    const int size = settings.beginReadArray(name);
    for (int i = 0; i < std::min(size, int(OvDemandFiles::maxFiles)); ++i) {
        settings.setArrayIndex(i);
        OvDemandFileItem file;
        file.no = settings.value(QStringLiteral("No")).toInt();
        file.thumbPath = settings.value(QStringLiteral("ThumbPath")).toString();
        file.mediaPath = settings.value(QStringLiteral("MediaPath")).toString();
        cell.files.append(file);
    }
    settings.endArray();
    return cell;
}

void writeCell(QSettings &settings, const QString &name, const OvDemandFiles &cell)
{
    settings.beginWriteArray(name);
    for (int i = 0; i < cell.files.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("No"), cell.files[i].no);
        settings.setValue(QStringLiteral("ThumbPath"), cell.files[i].thumbPath);
        settings.setValue(QStringLiteral("MediaPath"), cell.files[i].mediaPath);
    }
    settings.endArray();
    // Qt writes no size for an array without entries; a cell without files
    // still keeps its group.
    if (cell.files.isEmpty())
        settings.setValue(name + QStringLiteral("/size"), 0);
}

} // namespace

std::unique_ptr<QSettings> OvDemandStore::openCells()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation(),
                                       QStringLiteral("AioDemand"));
}

OvDemandData OvDemandStore::load()
{
    OvConfiger *config = OvConfiger::instance();
    OvDemandData data;
    data.mgrPwd = config->stringValue(OvDemandKeys::managerPassword());
    data.bgImg = config->stringValue(OvDemandKeys::background());
    const QString ten = QStringLiteral("10");
    const QList<int> margins = joinedNumbers(config->stringValue(OvDemandKeys::margins()), 4, {ten, ten, ten, ten});
    data.marginTop = margins[0];
    data.marginBottom = margins[1];
    data.marginLeft = margins[2];
    data.marginRight = margins[3];
    data.stayTime = config->getConfigInt(OvDemandKeys::stayTime());
    const QList<int> grid = joinedNumbers(config->stringValue(OvDemandKeys::layout()), 2,
                                          {QStringLiteral("2"), QStringLiteral("3")});
    data.layoutRow = grid[0];
    data.layoutCol = grid[1];
    data.clampGrid();

    std::unique_ptr<QSettings> cells = openCells();
    for (const QString &name : cells->childGroups())
        data.layoutCellData.insert(name, readCell(*cells, name));
    return data;
}

void OvDemandStore::save(const OvDemandData &data)
{
    std::unique_ptr<QSettings> cells = openCells();
    cells->remove(QString());

    OvConfiger *config = OvConfiger::instance();
    const QString bar = OvDemandKeys::separator();
    config->setConfigValue(OvDemandKeys::managerPassword(), OvDemandPassword::stored(data.mgrPwd));
    config->setConfigValue(OvDemandKeys::background(), data.bgImg);
    config->setConfigValue(OvDemandKeys::margins(), QStringList{QString::number(data.marginTop),
                                                                 QString::number(data.marginBottom),
                                                                 QString::number(data.marginLeft),
                                                                 QString::number(data.marginRight)}
                                                         .join(bar));
    config->setConfigValue(OvDemandKeys::stayTime(), data.stayTime);
    config->setConfigValue(OvDemandKeys::layout(),
                           QString::number(data.layoutRow) + bar + QString::number(data.layoutCol));

    for (auto it = data.layoutCellData.cbegin(); it != data.layoutCellData.cend(); ++it)
        writeCell(*cells, it.key(), it.value());
    cells->sync();
}
