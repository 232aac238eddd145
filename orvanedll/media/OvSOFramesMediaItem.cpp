#include "media/OvSOFramesMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/OvProgramFileItemBase.h"
#include "media/OvSequenceFolderPage.h"

#include "interfaces/IOrvaneFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

static const OvMediaTypeRegistration sequenceItemMaker(MT_SequenceFrames, &OvSOFramesMediaItem::createFromPack);

OvSOFramesMediaItem::OvSOFramesMediaItem(const QString &guid, const QString &folder, int fps)
    : OvFileMediaItem(MT_SequenceFrames, guid, folder)
    , m_frames(std::dynamic_pointer_cast<st_SOFramesMediaStru>(record()))
{
    if (!m_frames) {
        qCWarning(lcMedia, "picture sequence %s: no sequence record maker", qPrintable(guid));
        m_frames = std::make_shared<st_SOFramesMediaStru>();
    }
    m_frames->_iFps = st_SOFramesMediaStru::clampFps(fps);
    setTypeId(QStringLiteral("ovmedia/sof"));
    setIconPath(QStringLiteral(":/menu/Resources/menu/icon_menuxuliezheng"));
    setTypeColor(QColor(0, 0, 0, 255));
    setInitState(IS_Initialising);
}

OvSOFramesMediaItem::~OvSOFramesMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

OvMediaItemBase *OvSOFramesMediaItem::createFromPack(OvDataPack pack)
{
    st_SOFramesMediaStru read;
    read.unpack(pack);
    auto *item = new OvSOFramesMediaItem(read.resourceid, read.path, 30);
    item->applyRecord(read);
    return item;
}

OvSOFramesMediaItem *OvSOFramesMediaItem::create(OvMediaGroup *group, const QString &guid, const QString &folder,
                                                 int fps)
{
    auto *item = new OvSOFramesMediaItem(guid, folder, fps);
    if (group)
        group->addChild(item, -1, false);
    item->initialize();
    return item;
}

QStringList OvSOFramesMediaItem::pictureFilters()
{
    // The four-letter TIFF suffix is accepted too, as the tip promises.
    return OvMediaTypeRegistry::pictureFileFilters() + QStringList{QStringLiteral("*.tiff")};
}

QString OvSOFramesMediaItem::folderProblem(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return QCoreApplication::translate("OvSOFramesMediaItem", "路径不能为空");
    const QFileInfo info(folder);
    if (!info.exists() || !info.isDir())
        return QCoreApplication::translate("OvSOFramesMediaItem", "路径不存在或者路径非目录");
    if (QDir(folder).entryList(pictureFilters(), QDir::Files).isEmpty())
        return QCoreApplication::translate("OvSOFramesMediaItem",
                                           "未发现支持的图片，当前仅支持bmp、jpg、png和tiff格式。");
    return QString();
}

QString OvSOFramesMediaItem::firstPicture() const
{
    const QDir dir(folder());
    if (!dir.exists())
        return QString();
    const QFileInfoList pictures = dir.entryInfoList(pictureFilters(), QDir::Files, QDir::Name);
    return pictures.isEmpty() ? QString() : pictures.first().absoluteFilePath();
}

bool OvSOFramesMediaItem::initialize()
{
    requestThumbnail();
    st_MediaInfoStru facts;
    QString source;
    {
        QReadLocker lock(readWriteLock());
        facts = *record();
        source = facts.path;
    }
    if (!readMediaFacts(source, facts) || facts.duration == 0) {
        qCInfo(lcMedia, "picture sequence %s cannot be read", qPrintable(source));
        setSourceState(SS_Missing);
        setInitState(IS_Failed);
        return false;
    }
    // The reader counts frames in the duration field.
    facts.duration = facts.duration * 1000 / st_SOFramesMediaStru::clampFps(fps());
    publish(facts, IS_Ready);
    return true;
}

long OvSOFramesMediaItem::openCore(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return 1;
    return file->OpenSequenceFrames(wide(folder()).c_str(), st_SOFramesMediaStru::clampFps(fps()));
}

void OvSOFramesMediaItem::applySettings(const QString &folder, int fps)
{
    st_SOFramesMediaStru changed = *m_frames;
    changed.path = folder;
    changed._iFps = fps;
    applyRecord(changed);
}

void OvSOFramesMediaItem::applyRecord(const st_SOFramesMediaStru &given)
{
    {
        QWriteLocker lock(readWriteLock());
        const QString guid = m_frames->resourceid;
        static_cast<st_MediaInfoStru &>(*m_frames) = given;
        m_frames->type = MT_SequenceFrames;
        if (!guid.isEmpty())
            m_frames->resourceid = guid;
        m_frames->_iFps = st_SOFramesMediaStru::clampFps(given._iFps);
    }
    for (OvProgramSingleFileItem *fileItem : programFileUsers<OvProgramSingleFileItem>())
        if (dynamic_cast<IOrvaneFile *>(fileItem->core()))
            fileItem->renewCore();
}

void OvSOFramesMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack present;
    toPack(present);
    if (!pack.differs(present))
        return;
    st_SOFramesMediaStru read;
    read.unpack(pack);
    applySettings(read.path, read._iFps);
    if (read.name != name())
        setName(read.name, true);
}

bool OvSOFramesMediaItem::editSettings(QWidget *parent)
{
    QString chosenFolder = folder();
    int chosenFps = fps();
    if (!OvSequenceFolderPage::instance()->edit(tr("设置序列帧"), chosenFolder, chosenFps, parent))
        return false;
    applySettings(chosenFolder, chosenFps);
    return true;
}
