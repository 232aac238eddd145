#include "ui/plan/OvExportProjectPlan.h"

#include "datapack/PackSeeker.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace {

const QString fileName = QStringLiteral("file");

// Every "file" pack below the media-library groups of that "type".
void forEachLibraryFile(const OvDataPack &root, int groupType, const std::function<void(const OvDataPack &)> &visit)
{
    PackSeeker(root.child(QStringLiteral("Medialibs")))
        .children()
        .byName(QStringLiteral("MediaGroup"))
        .filter([groupType](const OvDataPack &group) { return group.value(QStringLiteral("type")).toInt() == groupType; })
        .descendants(false)
        .byName(fileName)
        .forEach(visit);
}

} // namespace

void OvExportProjectPlan::markUsedMedia(const OvDataPack &root)
{
    QSet<QString> referenced;
    const auto note = [&referenced](const OvDataPack &file) {
        referenced.insert(file.valueText(QStringLiteral("resourceid")));
    };
    forEachLibraryFile(root, 2, note);
    PackSeeker(root)
        .children()
        .byName(QStringList{QStringLiteral("TmpLib"), QStringLiteral("PrePlanLib")})
        .descendants(false)
        .byName(fileName)
        .forEach(note);
    forEachLibraryFile(root, 1, [&referenced](OvDataPack file) {
        file.setRuntimeValue(QStringLiteral("used"), referenced.contains(file.valueText(QStringLiteral("resourceid"))));
    });
}

OvExportProjectPlan::OvExportProjectPlan(const OvDataPack &root, bool allMedia, const QString &folder,
                                         const std::function<QString()> &newGuid)
    : mediaFolder(folder)
{
    exported = root;
    forEachLibraryFile(root, 1, [&](const OvDataPack &file) {
        if (!allMedia && !file.runtimeValue(QStringLiteral("used")).toBool())
            removals.append(file);
        else if (file.value(QStringLiteral("type")).toInt() & copiedKinds)
            addMedia(file, newGuid);
    });
}

void OvExportProjectPlan::addMedia(OvDataPack pack, const std::function<QString()> &newGuid)
{
    const QString source = pack.valueText(QStringLiteral("path"));
    kept.append(pack);
    if (destinations.contains(source))
        return;
    const QFileInfo info(source);
    if (source.isEmpty() || !info.exists()) {
        notCopied.append(source);
        return;
    }
    const QString destination = QDir(mediaFolder).filePath(newGuid() + info.fileName());
    destinations.insert(source, destination);
    if (info.isDir()) {
        addFolder(source, destination, pack.value(QStringLiteral("type")).toInt() == pictureSequenceKind);
        return;
    }
    copies.append({source, destination, info.size()});
    total += info.size();
}

// A picture sequence takes the pictures directly inside its folder; any other
// folder its whole tree. Links are never followed, so a copy cannot leave the
// folder nor loop.
void OvExportProjectPlan::addFolder(const QString &source, const QString &destination, bool pictureSequence)
{
    copyFolders.append(destination);
    const QStringList pictures{QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                               QStringLiteral("*.tif"), QStringLiteral("*.bmp")};
    const QDir from(source);
    QDirIterator entries(source, pictureSequence ? pictures : QStringList(),
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                         pictureSequence ? QDirIterator::NoIteratorFlags : QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (entry.isSymLink() || (!entry.isFile() && !entry.isDir())) {
            notCopied.append(entry.filePath());
            continue;
        }
        const QString target = QDir(destination).filePath(from.relativeFilePath(entry.filePath()));
        if (entry.isDir()) {
            copyFolders.append(target);
            continue;
        }
        copies.append({entry.filePath(), target, entry.size()});
        total += entry.size();
    }
}

// The play lists' entries and the user tabs' items name their files by path
// too: one of a copied file follows the copy.
void OvExportProjectPlan::apply()
{
    for (OvDataPack pack : qAsConst(removals))
        pack.removeFromParent();
    const auto pointAtCopy = [this](OvDataPack pack) {
        const auto destination = destinations.constFind(pack.valueText(QStringLiteral("path")));
        if (destination != destinations.cend())
            pack.setValue(QStringLiteral("path"), *destination);
    };
    for (const OvDataPack &pack : qAsConst(kept))
        pointAtCopy(pack);
    PackSeeker(exported.child(QStringLiteral("Medialibs")))
        .children()
        .byName(QStringLiteral("MediaGroup"))
        .filter([](const OvDataPack &group) { return group.value(QStringLiteral("type")).toInt() != 1; })
        .descendants(false)
        .byName(fileName)
        .forEach(pointAtCopy);
}
