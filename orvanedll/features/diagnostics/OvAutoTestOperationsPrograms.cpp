// The random test operations of program files: files added and removed,
// replaced, sought, and their volume, opacity and play mode changed.
#include "features/diagnostics/OvAutoTestOperations.h"

#include "features/diagnostics/OvAutoTestHost.h"
#include "features/diagnostics/OvAutoTestTarget.h"
#include "stage/OvPointRectGeometry.h"

namespace {
constexpr int videoType = 0x1;
// Process-wide, as long as the program runs: 1 to 9 files alternate
// between adding and removing, starting with adding.
bool addNext = true;
}

OvAutoTestPicks<OvAutoTestMedia> OvAutoTestOperations::placeableMedia() const
{
    OvAutoTestPicks<OvAutoTestMedia> candidates;
    candidates.addFrom(target().mediaBelow(target().groupOfType(1), false));
    candidates.addFrom(target().mediaBelow(target().groupOfType(2), false));
    if (host.toolsTicked())
        candidates.addFrom(target().mediaBelow(target().groupOfType(16), false));
    return candidates;
}

void OvAutoTestOperations::addRandomProgramFile()
{
    const OvAutoTestPicks<OvAutoTestMedia> candidates = placeableMedia();
    if (candidates.isEmpty())
        return;
    const OvAutoTestMedia &media = candidates.at(draw(candidates.size()));
    const int x = draw(3840);
    const int y = draw(2160);
    const PointRect rect = OvPointRectGeometry::makeRotatedPointRect(DPOINT{double(x), double(y)}, 0,
                                                                     float(media.width), float(media.height));
    log(QStringLiteral("添加节目文件："), media.name);
    target().addMediaToProgram(media.guid, rect);
}

void OvAutoTestOperations::removeProgramFileAt(int index)
{
    const OvAutoTestProgramFile file = target().programFileAt(index);
    if (file.guid.isEmpty())
        return;
    log(QStringLiteral("删除节目文件："), file.name);
    target().removeProgramFile(file.guid);
}

void OvAutoTestOperations::programFileAddDelete()
{
    log(QStringLiteral("节目文件增删..."));
    if (!commonChecks())
        return;
    const int count = target().programFileCount();
    if (count > 9) {
        removeProgramFileAt(draw(count));
    } else if (count == 0) {
        addRandomProgramFile();
    } else {
        if (addNext)
            addRandomProgramFile();
        else
            removeProgramFileAt(draw(count));
        addNext = !addNext;
    }
}

void OvAutoTestOperations::programFileReplace()
{
    log(QStringLiteral("节目文件替换..."));
    if (!commonChecks())
        return;
    const int count = target().programFileCount();
    const OvAutoTestProgramFile file = count > 0 ? target().programFileAt(draw(count)) : OvAutoTestProgramFile();
    if (file.guid.isEmpty()) {
        log(QStringLiteral("替换目标未找到，先加一个"));
        addRandomProgramFile();
        return;
    }
    OvAutoTestPicks<OvAutoTestMedia> sources;
    sources.addFrom(target().mediaBelow(target().groupOfType(1), false));
    sources.addFrom(target().mediaBelow(target().groupOfType(2), false));
    if (sources.isEmpty()) {
        log(QStringLiteral("替换源未找到"));
        return;
    }
    const OvAutoTestMedia &source = sources.at(draw(sources.size()));
    log(QStringLiteral("目标文件："), file.name);
    log(QStringLiteral("替换源："), source.name);
    target().replaceFiles({file.guid}, source.guid);
}

void OvAutoTestOperations::programFileSeek()
{
    log(QStringLiteral("节目seek..."));
    if (!commonChecks())
        return;
    for (int i = 0; i < 5; ++i) {
        const int count = target().programFileCount();
        if (count <= 0)
            continue;
        const OvAutoTestProgramFile file = target().programFileAt(draw(count));
        // Positions beyond what one draw reaches (media over 24 days) are
        // drawn within it.
        const qint64 duration = qMin<qint64>(file.duration, INT_MAX);
        if (file.guid.isEmpty() || duration <= 0)
            continue;
        target().seekProgramFile(file.guid, draw(int(duration)));
    }
}

void OvAutoTestOperations::programFileVolume()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("文件音量 ..."));
    for (const OvAutoTestProgramFile &file : readOnly(target().currentProgramFiles()))
        target().setProgramFileVolume(file.guid, draw(101));
}

void OvAutoTestOperations::programFileOpacity()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("文件透明度 ..."));
    for (const OvAutoTestProgramFile &file : readOnly(target().currentProgramFiles()))
        target().setProgramFileOpacity(file.guid, float(draw(100)) / 100.0f);
}

void OvAutoTestOperations::programFilePlayMode()
{
    log(QStringLiteral("节目文件播放模式 ..."));
    if (!commonChecks())
        return;
    for (const OvAutoTestProgramFile &file : readOnly(target().currentProgramFiles())) {
        if (file.mediaType != videoType)
            continue;
        const int mode = draw(3);
        target().setProgramFilePlayMode(file.guid, mode, mode == 1 ? file.duration : 0);
    }
}

void OvAutoTestOperations::programFileTimeCut()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("时间裁剪 ..."));
    for (const OvAutoTestProgramFile &file : readOnly(target().currentProgramFiles())) {
        if (file.mediaType != videoType)
            continue;
        const int half = int(qMin<qint64>(file.duration / 2, INT_MAX / 2));
        const qint64 start = draw(half);
        const qint64 seconds = draw(60);
        const qint64 minutes = draw(60);
        const qint64 hours = draw(10);
        const qint64 playtime = ((hours * 60 + minutes) * 60 + seconds + 1) * 1000;
        const qint64 end = qint64(half) + 1 + draw(half);
        target().setProgramFileTimeCut(file.guid, start, end, playtime);
    }
}

void OvAutoTestOperations::programFileClip()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("文件裁剪 ..."));
    for (const OvAutoTestProgramFile &file : readOnly(target().currentProgramFiles())) {
        OvAutoTestClip clip;
        clip.mode = draw(2);
        const auto edge = [&clip](int size) {
            return clip.mode == 1 ? float(draw(size)) : float(draw(101)) / 100.0f;
        };
        clip.up = edge(file.height);
        clip.down = edge(file.height);
        clip.left = edge(file.width);
        clip.right = edge(file.width);
        clip.stretch = draw(2) == 1;
        target().setProgramFileClip(file.guid, clip);
    }
}

void OvAutoTestOperations::programFileEndMode()
{
    log(QStringLiteral("节目文件结束模式 ..."));
    if (!commonChecks())
        return;
    for (const OvAutoTestProgramFile &file : readOnly(target().currentProgramFiles())) {
        if (file.mediaType != videoType)
            continue;
        const int endMode = draw(5);
        if (endMode == file.endMode)
            continue;
        OvAutoTestEndMode mode;
        mode.endMode = endMode;
        mode.playMode = file.playMode;
        if (endMode == 4) {
            mode.playMode = 0;
        } else if (file.playMode == 0) {
            // Media with a length of their own are played a number of
            // times; the others for a time.
            if (file.mediaType & (0x400 | 0x1 | 0x2)) {
                mode.playMode = 2;
                mode.playCount = draw(100) + 1;
            } else {
                mode.playMode = 1;
                mode.playtimeMs = draw(60000) + 1;
            }
        } else if (endMode == 3) {
            const OvAutoTestPicks<OvAutoTestMedia> &prePlans = visiblePrePlans();
            if (!prePlans.isEmpty())
                mode.nextPlayResourceId = prePlans.at(draw(prePlans.size())).guid;
        }
        target().setProgramFileEndMode(file.guid, mode);
    }
}

void OvAutoTestOperations::officeStartPage()
{
    if (!commonChecks())
        return;
    log(QStringLiteral("office跳到指定页 ..."));
    for (const OvAutoTestProgramFile &file : readOnly(target().currentProgramFiles())) {
        if (file.officePages < 0)
            continue;
        // A document whose pages are not counted yet gets page 0, which the
        // file's command must take as it takes any page out of range.
        const int page = draw(file.officePages) + 1;
        log(QStringLiteral("office跳到 ...") + file.mediaPath + QStringLiteral("-->") + QString::number(page));
        target().setProgramFileOfficePage(file.guid, page);
    }
}
