// The random test operations of the media library: files, folders, play
// lists, web pages and presentations of the media group (group type 1).
#include "features/diagnostics/OvAutoTestOperations.h"

#include "features/diagnostics/OvAutoTestHost.h"
#include "features/diagnostics/OvAutoTestTarget.h"
#include "safeobject/OvGuid.h"

namespace {
enum MediaBits {
    Video = 0x1,
    Audio = 0x2,
    Picture = 0x4,
    Presentation = 0x40,
    NetStream = 0x80,
    PlayList = 0x400,
    Word = 0x2000,
    Spreadsheet = 0x8000,
};
constexpr int failedInit = 4;
}

void OvAutoTestOperations::limitMedia(const QList<OvAutoTestMedia> &items, int limit) const
{
    if (items.size() <= limit)
        return;
    log(QStringLiteral("素材个数已经超过限制个数...先删除一部分"), QString::number(items.size()));
    for (const OvAutoTestMedia &item : items) {
        if (!item.inUse)
            target().removeMedia(item.guid);
    }
}

void OvAutoTestOperations::limitFolders(const QList<OvAutoTestGroup> &groups, int limit) const
{
    if (groups.size() <= limit)
        return;
    log(QStringLiteral("文件夹个数已经超过限制个数...先删除空文件夹"), QString::number(groups.size()));
    for (const OvAutoTestGroup &group : groups) {
        if (target().isAlive(group.guid) && !group.hasChildGroup)
            target().deleteMediaGroup(group.guid);
    }
}

const OvAutoTestPicks<OvAutoTestGroup> &OvAutoTestOperations::visibleGroups() const
{
    return groupPicks.picks(visibleMediaGroupsRule, target().groupsBelow(mediaGroup(), true),
                            [](const OvAutoTestGroup &group) { return group.visible; });
}

const OvAutoTestPicks<OvAutoTestMedia> &OvAutoTestOperations::mediaOfTypes(int typeMask, bool visibleOnly) const
{
    return mediaPicks.picks(typeMask * 2 + (visibleOnly ? 1 : 0), target().mediaBelow(mediaGroup(), true),
                            [typeMask, visibleOnly](const OvAutoTestMedia &item) {
                                return (item.type & typeMask) && (item.visible || !visibleOnly);
                            });
}

void OvAutoTestOperations::mediasAdd()
{
    log(QStringLiteral("添加媒体..."));
    if (!commonChecks())
        return;
    QFileInfoList files = listing.list(host.mediaFolder(), false, target().supportedFileFilters());
    const QString group = mediaGroup();
    if (files.isEmpty() || group.isEmpty())
        return;
    limitMedia(target().mediaBelow(group, true), mediaLimit);
    const int count = files.size() % 5;
    for (int i = 0; i < count; ++i) {
        const QFileInfo file = files.takeAt(draw(files.size()));
        log(QStringLiteral("添加媒体..."), file.filePath());
        target().postAddFile(group, file.filePath(), createGuid());
    }
}

void OvAutoTestOperations::mediasDelete()
{
    log(QStringLiteral("媒体删除..."));
    if (!commonChecks())
        return;
    const QList<OvAutoTestMedia> items = target().mediaBelow(mediaGroup(), true);
    if (items.isEmpty())
        return;
    const OvAutoTestMedia &item = items.at(draw(items.size()));
    log(QStringLiteral("媒体删除..."), item.name);
    target().removeMedia(item.guid);
}

void OvAutoTestOperations::mediaRename()
{
    log(QStringLiteral("媒体重命名..."));
    if (!commonChecks())
        return;
    const QList<OvAutoTestMedia> items = target().mediaBelow(mediaGroup(), true);
    if (items.isEmpty())
        return;
    const OvAutoTestMedia &item = items.at(draw(items.size()));
    const QString name = QStringLiteral("素材") + QString::number(clockNumber());
    log(QStringLiteral("媒体重命名...") + item.name + QStringLiteral("->") + name);
    target().renameMedia(item.guid, name);
}

void OvAutoTestOperations::folderAdd()
{
    if (!commonChecks())
        return;
    const int number = thousandNumber();
    const QString group = mediaGroup();
    if (group.isEmpty())
        return;
    limitFolders(target().groupsBelow(group, false), folderLimit);
    const QString name = QStringLiteral("文件夹") + QString::number(number);
    log(QStringLiteral("新建文件夹..."), name);
    target().addMediaGroup(createGuid(), name, 1, group);
}

void OvAutoTestOperations::folderImport()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("导入文件夹..."));
    const QFileInfoList folders = listing.list(host.mediaFolder(), true, target().supportedFileFilters());
    const QString group = mediaGroup();
    if (folders.isEmpty() || group.isEmpty())
        return;
    const QString parent = folders.at(draw(folders.size())).absolutePath();
    log(QStringLiteral("导入文件夹..."), parent);
    QStringList targets;
    for (const OvAutoTestGroup &sub : visibleGroups())
        targets << sub.guid;
    targets << group;
    limitMedia(target().mediaBelow(group, true), mediaLimit);
    target().importFolder(parent, targets.at(draw(targets.size())));
}

void OvAutoTestOperations::folderRename()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("文件夹重命名..."));
    const OvAutoTestPicks<OvAutoTestGroup> &groups = visibleGroups();
    if (groups.isEmpty())
        return;
    const OvAutoTestGroup &group = groups.at(draw(groups.size()));
    const QString name = QStringLiteral("文件夹") + QString::number(clockNumber());
    log(QStringLiteral("文件夹重命名...") + group.name + QStringLiteral("->") + name);
    target().renameMediaGroup(group.guid, name);
}

void OvAutoTestOperations::folderDelete()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("删除文件夹..."));
    const OvAutoTestPicks<OvAutoTestGroup> &groups = visibleGroups();
    if (groups.isEmpty())
        return;
    const OvAutoTestGroup &group = groups.at(draw(groups.size()));
    log(QStringLiteral("删除文件夹..."), group.name);
    target().deleteMediaGroup(group.guid);
}

void OvAutoTestOperations::mediaMove()
{
    log(QStringLiteral("移动媒体资源..."));
    if (!commonChecks())
        return;
    const QString group = mediaGroup();
    const QList<OvAutoTestMedia> items = target().mediaBelow(group, true);
    if (group.isEmpty() || items.isEmpty())
        return;
    OvAutoTestPicks<OvAutoTestGroup> groups;
    groups.addFrom(target().groupsBelow(group, true));
    groups.addFrom(QList<OvAutoTestGroup>{OvAutoTestGroup{group, target().groupName(group)}});
    const OvAutoTestGroup &into = groups.at(draw(groups.size()));
    const int count = draw(groups.size() + items.size() - 1);
    QStringList moved;
    moved.reserve(count);
    for (int i = 0; i < count; ++i)
        moved << items.at(draw(items.size())).guid;
    log(QStringLiteral("移动媒体资源到..."), into.name);
    target().moveMediaNodes(moved, into.guid, 2);
}

void OvAutoTestOperations::playlistAdd()
{
    log(QStringLiteral("添加播放列表..."));
    if (!commonChecks())
        return;
    const OvAutoTestPicks<OvAutoTestMedia> &candidates = mediaOfTypes(Video | Picture, true);
    if (candidates.isEmpty()) {
        log(QStringLiteral("添加播放列表...没有可用素材"));
        return;
    }
    const int drawn = draw(candidates.size());
    const int count = drawn == 0 ? 1 : drawn;
    const QString name = QStringLiteral("播放列表") + QString::number(clockNumber());
    log(QStringLiteral("添加播放列表..."), name);
    QList<OvAutoTestPlaylistEntry> entries;
    for (int i = 0; i < count && i < 5; ++i) {
        const OvAutoTestMedia &item = candidates.at(draw(count));
        entries << OvAutoTestPlaylistEntry{item.guid};
        log(QStringLiteral("添加播放列表 列表项...") + QString::number(i) + item.path);
    }
    target().postAddPlaylist(createGuid(), name, entries);
}

void OvAutoTestOperations::playlistDelete()
{
    log(QStringLiteral("删除播放列表..."));
    if (!commonChecks())
        return;
    const OvAutoTestPicks<OvAutoTestMedia> &lists = mediaOfTypes(PlayList, false);
    if (lists.isEmpty())
        return;
    const OvAutoTestMedia &list = lists.at(draw(lists.size()));
    log(QStringLiteral("删除播放列表..."), list.name);
    target().removeMedia(list.guid);
}

void OvAutoTestOperations::mediaReplace()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("文件替换..."));
    const OvAutoTestPicks<OvAutoTestMedia> &candidates =
        mediaOfTypes(Video | Audio | Picture | Presentation | Word | Spreadsheet, false);
    if (candidates.isEmpty())
        return;
    const OvAutoTestMedia &item = candidates.at(draw(candidates.size()));
    QStringList filters;
    for (const QString &suffix : readOnly(target().fileSuffixesOfType(item.type)))
        filters << QStringLiteral("*.") + suffix;
    const QFileInfoList files = listing.list(host.mediaFolder(), false, filters);
    if (filters.isEmpty() || files.isEmpty())
        return;
    const QString path = files.at(draw(files.size())).filePath();
    log(QStringLiteral("文件替换...") + path + QStringLiteral("->") + item.name);
    target().replaceMedia(item.guid, path);
}

void OvAutoTestOperations::officeReload()
{
    log(QStringLiteral("PPT重新加载..."));
    if (!commonChecks())
        return;
    for (const OvAutoTestMedia &item : mediaOfTypes(Presentation, false)) {
        if (item.initState != failedInit)
            continue;
        log(QStringLiteral("PPT重新加载...") + item.name + item.path);
        target().reloadOfficeMedia(item.guid);
    }
}

void OvAutoTestOperations::httpAdd()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("添加http..."));
    const OvAutoTestPicks<OvAutoTestGroup> &groups = visibleGroups();
    if (groups.isEmpty())
        return;
    const OvAutoTestGroup &group = groups.at(draw(groups.size()));
    const QString address = target().testPageAddress();
    log(QStringLiteral("添加http..."), address);
    target().postAddNetLiveStream(createGuid(), group.guid, address);
}

void OvAutoTestOperations::httpDelete()
{
    log(QStringLiteral("删除http..."));
    if (!commonChecks())
        return;
    for (const OvAutoTestMedia &item : mediaOfTypes(NetStream, false)) {
        log(QStringLiteral("删除http..."), item.name);
        target().removeMedia(item.guid);
    }
}
