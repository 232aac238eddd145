// Split inputs: media items that each show one region of a live source's
// picture through the source's open core object. The source writes its parts
// into its own library element and makes them again when it is read.
#include "library/OvMediaLibraryManager.h"

#include "library/OvLibraryLog.h"
#include "library/OvMediaKinds.h"

#include "media/OvCoreSingleCoreMediaItemBase.h"
#include "media/OvMediaGroup.h"

#include "w6/W6CardsManager.h"

#include <QSet>

const QString OvMediaLibraryManager::splitGroupId = QStringLiteral("{SPLITMEDIA_GROUP_ID}");

namespace {

constexpr int pictureWidth = 1920;
constexpr int pictureHeight = 1080;
constexpr int splitFieldCount = 6;

PointRect unrotatedRect(double x, double y, double width, double height)
{
    return PointRect{{{x, y}, {x + width, y}, {x, y + height}, {x + width, y + height}}};
}

// A source split into parts keeps its core open and shows a live picture.
void keepSourceOpen(OvMediaItemBase *source, int thumbnailWidth, int thumbnailHeight)
{
    auto *singleCore = dynamic_cast<OvCoreSingleCoreMediaItemBase *>(source);
    if (!singleCore)
        return;
    singleCore->setAlwaysOpen(true);
    source->setLiveThumbnailSize(thumbnailWidth, thumbnailHeight);
    source->setLiveThumbnail(true, 1000);
}

QString gridPartName(int column, int row)
{
    return OvMediaLibraryManager::tr("输入%1%2").arg(column + 1).arg(QChar(QLatin1Char('a' + row)));
}

} // namespace

QList<OvMediaItemBase *> OvMediaLibraryManager::splitIntoGrid(OvMediaItemBase *source, int rows, int columns,
                                                              OvMediaGroup *target)
{
    QList<OvMediaItemBase *> parts;
    if (!source)
        return parts;
    const QStringList &ids = OvMediaKinds::splitPartIds();
    if (rows < 1 || columns < 1 || rows * columns > ids.size()) {
        qCWarning(lcLibrary, "a split into %d x %d parts is refused: at most %d parts have ids", columns, rows,
                  int(ids.size()));
        return parts;
    }
    for (int index = 0; index < rows * columns; ++index) {
        if (OvSafeObject::castGet<OvSafeObject>(ids.at(index))) {
            qCWarning(lcLibrary, "media item %s is refused a split: the split id %s is taken by an earlier split",
                      qUtf8Printable(source->safeId()), qUtf8Printable(ids.at(index)));
            return parts;
        }
    }
    keepSourceOpen(source, columns * 48, rows * 28);
    const int cellWidth = pictureWidth / columns;
    const int cellHeight = pictureHeight / rows;
    OvDataPack pack;
    source->toPack(pack);
    pack.clearChildren();
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const PointRect region = unrotatedRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
            if (OvMediaItemBase *part = makeSplitPart(pack.clone(), ids.at(column * rows + row),
                                                      gridPartName(column, row), source, target, region))
                parts.append(part);
        }
    }
    refreshSplitGroup();
    return parts;
}

OvMediaItemBase *OvMediaLibraryManager::createSplitPart(const QString &id, const QString &name,
                                                        OvMediaItemBase *source, const PointRect &region)
{
    if (!source)
        return nullptr;
    OvDataPack pack;
    source->toPack(pack);
    pack.clearChildren();
    return makeSplitPart(pack, id, name, source, dynamic_cast<OvMediaGroup *>(source->parent()), region);
}

OvMediaItemBase *OvMediaLibraryManager::makeSplitPart(OvDataPack pack, const QString &id, const QString &name,
                                                      OvMediaItemBase *source, OvMediaGroup *group,
                                                      const PointRect &region)
{
    pack.setValue(QStringLiteral("resourceid"), id);
    pack.setValue(QStringLiteral("name"), name);
    OvMediaItemBase *part = createItemFromPack(group, pack);
    if (!part)
        return nullptr;
    part->setName(name, true);
    part->setRegion(region);
    part->setSplitParent(source);
    return part;
}

void OvMediaLibraryManager::readSplitElement(OvMediaItemBase *item, const OvDataPack &split)
{
    keepSourceOpen(item, 240, 112);
    QStringList entries = split.value(QStringLiteral("value")).toString().split(';', Qt::SkipEmptyParts);
    // Parts take the fixed split ids, so no source has more of them.
    const int maxParts = OvMediaKinds::splitPartIds().size();
    if (entries.size() > maxParts) {
        qCWarning(lcLibrary, "media item %s lists %d split parts; the first %d are made",
                  qUtf8Printable(item->safeId()), int(entries.size()), maxParts);
        entries = entries.mid(0, maxParts);
    }
    for (const QString &entry : entries) {
        const QStringList fields = entry.split(',', Qt::SkipEmptyParts);
        if (fields.size() < splitFieldCount) {
            qCWarning(lcLibrary, "a split part of %s is skipped: \"%s\" has too few fields",
                      qUtf8Printable(item->safeId()), qUtf8Printable(entry));
            continue;
        }
        const PointRect region = unrotatedRect(fields.at(0).toInt(), fields.at(1).toInt(), fields.at(2).toInt(),
                                               fields.at(3).toInt());
        createSplitPart(fields.at(4), OvMediaItemBase::unescapeSplitName(fields.at(5)), item, region);
    }
    refreshSplitGroup();
    item->setVisible(false);
}

OvMediaGroup *OvMediaLibraryManager::splitGroup() const
{
    for (OvMediaGroup *group : m_root->childGroups(true)) {
        if (group->safeId() == splitGroupId)
            return group;
    }
    return nullptr;
}

void OvMediaLibraryManager::refreshSplitGroup()
{
    OvMediaGroup *group = splitGroup();
    if (!group)
        return;
    const QList<OvMediaNode *> parts = group->children();
    QSet<OvMediaNode *> toHide(parts.begin(), parts.end());
    for (const W6CardsManager::CardPtr &card : W6CardsManager::instance()->inputCards()) {
        if (!card || card->iCardType != 0)
            continue;
        for (const std::shared_ptr<st_W6Port> &port : card->ports) {
            // The group's first child stands for no port.
            const int position = port ? port->iPort + port->iCard * 4 + 1 : -1;
            auto *part = dynamic_cast<OvMediaItemBase *>(parts.value(position));
            if (position < 1 || !part)
                continue;
            part->setEnabled(port->iActive != 0);
            part->setVisible(true);
            part->setName(port->shownName(), true);
            toHide.remove(part);
        }
    }
    for (OvMediaNode *part : parts) {
        if (toHide.contains(part))
            part->setVisible(false);
    }
}
