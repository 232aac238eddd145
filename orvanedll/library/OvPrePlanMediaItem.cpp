#include "library/OvPrePlanMediaItem.h"

#include "library/OvLibraryLog.h"
#include "library/OvProjectImages.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "shell/OvShortCutManager.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QPixmapCache>
#include <QSet>

namespace {

constexpr int mediaStateChangedMessage = 1628;
const QString fileRecord = QStringLiteral("file");

// Every "file" pack below the pack, depth first in pre-order. A plain walk:
// a library load makes it twice for every pre-plan it reads, and a seeker's
// chain of steps costs several allocations per pack.
template <typename Visit>
void forEachFileBelow(const OvDataPack &pack, const Visit &visit)
{
    const int count = pack.childCount();
    for (int i = 0; i < count; ++i) {
        const OvDataPack child = pack.childAt(i);
        if (child.name() == fileRecord)
            visit(child);
        forEachFileBelow(child, visit);
    }
}

void writeIntoPrograms(const OvDataPack &programPack, const QString &key, const QString &value)
{
    for (OvDataPack program : programPack.children())
        program.setValue(key, value);
}

// The picture of a pre-plan without a thumbnail of its own, decoded once and
// shared (a pixmap copy shares its data) rather than once per pre-plan.
QPixmap sharedPicture(const QString &path)
{
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture) && picture.load(path))
        QPixmapCache::insert(path, picture);
    return picture;
}

} // namespace

const QString OvPrePlanMediaItem::mimeType = QStringLiteral("ovmedia/preplan");
const QString OvPrePlanMediaItem::icon = QStringLiteral(":/mediaitem/Resources/mediaItem/icon_zijiemu.png");
const QString OvPrePlanMediaItem::iconWithoutThumbnail =
    QStringLiteral(":/mediaitem/Resources/mediaItem/icon_zijiemu_bokong.png");

OvPrePlanMediaItem::OvPrePlanMediaItem(const QString &guid, const OvDataPack &programPack, const QString &name,
                                       OvMediaGroup *group, int createType)
    : OvMediaItemBase(MT_PrePlan, guid, name)
    , m_prePlan(std::static_pointer_cast<st_PreplanMediaStru>(record()))
{
    setTypeId(mimeType);
    setIconPath(icon);
    if (group && group->isVisible()) {
        QPixmap picture;
        if (OvProjectImages::isProjectOpen())
            picture = OvProjectImages::instance()->projectImage(guid);
        setThumbnail(picture.isNull() ? sharedPicture(iconWithoutThumbnail) : picture, true);
    }
    setTypeColor(QColor(197, 82, 82, 255));
    m_prePlan->createType = createType;
    setPack(programPack, false);
}

OvPrePlanMediaItem::~OvPrePlanMediaItem()
{
    // Somebody reading the pre-plan through the registry while it goes is a
    // fault of theirs; say so, but never stop an unattended shut-down for it.
    if (!tryLockForWrite())
        qCWarning(lcLibrary) << "deleting the pre-plan" << name() << "while it is in use";
    else
        unlock();
    // A pre-plan added again under this GUID (a peer's copy) owns the picture
    // and the shortcut now: this object, ended late by a handle held past its
    // removal, leaves them to it.
    const OvSafeObject *holder = OvSafeObjectRegistry::instance()->find(guid());
    if (!holder || holder == this) {
        if (OvProjectImages::isProjectOpen())
            OvProjectImages::instance()->removeProjectImage(guid());
        OvShortCutManager *shortcuts = OvShortCutManager::instance();
        if (shortcuts && !shortcut().isEmpty())
            shortcuts->removeShortcut(guid());
    }
    releaseAll();
    for (const QPointer<OvPrePlanMediaItem> &clone : m_subPrePlans) {
        if (clone && clone->m_cloneSource == this)
            clone->m_cloneSource = nullptr;
    }
    if (m_cloneSource)
        m_cloneSource->m_subPrePlans.removeAll(this);
}

void OvPrePlanMediaItem::setPack(const OvDataPack &programPack, bool refreshThumbnail)
{
    releaseAll();
    m_prePlan->programPack = programPack.isValid() ? programPack : OvDataPack();
    attachToFileMedia();
    if (refreshThumbnail && m_prePlan->cloneFrom == QStringLiteral("{nullptr_guid}"))
        requestThumbnail();
    refreshFileSummaries();
}

void OvPrePlanMediaItem::attachToFileMedia()
{
    if (m_prePlan->programPack.childCount() == 0)
        return;
    forEachFileBelow(m_prePlan->programPack.firstChild(), [this](const OvDataPack &file) {
        const QString mediaId = file.value(QStringLiteral("resourceid")).toString();
        if (auto *media = OvSafeObject::castGet<OvMediaItemBase>(mediaId))
            attach(media);
    });
}

namespace {

// Both summaries of the "file" records below a pack, from one walk over it:
// a library load makes them for every pre-plan it reads.
struct FileSummaries
{
    int endModeMark = OvPrePlanMediaItem::noEndModeMark;
    bool audioDisabled = true;
};

FileSummaries summariseFiles(const OvDataPack &programPack)
{
    QSet<int> endModes;
    bool audible = false;
    forEachFileBelow(programPack, [&endModes, &audible](const OvDataPack &file) {
        endModes.insert(file.value(QStringLiteral("endMode")).toInt());
        const int kind = file.value(QStringLiteral("type")).toInt();
        const QVariant enabled = file.value(QStringLiteral("enableaudio"));
        // After XML the flag is the text "true".
        if ((kind & OvPrePlanMediaItem::audibleKindsMask) &&
            (enabled.toBool() || enabled.toString() == QStringLiteral("true")))
            audible = true;
    });
    FileSummaries summaries;
    summaries.audioDisabled = !audible;
    // Switching modes mark the pre-plan before freezing and stopping.
    for (int mode : {2, 3, 1, 0}) {
        if (endModes.contains(mode)) {
            summaries.endModeMark = mode;
            break;
        }
    }
    return summaries;
}

} // namespace

void OvPrePlanMediaItem::refreshFileSummaries()
{
    const FileSummaries summaries = summariseFiles(m_prePlan->programPack);
    m_endModeMark = summaries.endModeMark;
    emit endModeLogoChanged();
    m_audioDisabled = summaries.audioDisabled;
    emit audioDisabledStateChange();
}

int OvPrePlanMediaItem::endModeMarkOf(const OvDataPack &programPack)
{
    return summariseFiles(programPack).endModeMark;
}

bool OvPrePlanMediaItem::isAudioDisabledFor(const OvDataPack &programPack)
{
    return summariseFiles(programPack).audioDisabled;
}

void OvPrePlanMediaItem::toPack(OvDataPack pack)
{
    pack.setName(QStringLiteral("PrePlan"));
    m_prePlan->cloneFrom = m_cloneSource ? m_cloneSource->guid() : QStringLiteral("{nullptr_guid}");
    m_prePlan->pack(pack);
}

void OvPrePlanMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack own;
    toPack(own);
    if (!own.differs(pack))
        return;
    // The pack's own children are the new programs; the record shares them.
    OvDataPack programs;
    for (const OvDataPack &program : pack.children())
        programs.appendChild(program.clone());
    setPack(programs, true);

    const QString newName = pack.value(QStringLiteral("name")).toString();
    if (newName != name())
        setName(newName, true);
    const QString newShortcut = pack.value(QStringLiteral("shortcut")).toString();
    if (newShortcut != shortcut())
        setShortcut(newShortcut);
    bool isNumber = false;
    const int storedKey = pack.value(QStringLiteral("kvshortcut"), st_PreplanMediaStru::noKvKey).toInt(&isNumber);
    const int newKey = isNumber ? st_PreplanMediaStru::validKvIndex(storedKey) : st_PreplanMediaStru::noKvKey;
    if (newKey != kvShortcut())
        setKvShortcut(newKey);
    const QVariant used = pack.value(QStringLiteral("used"), false);
    setUsed(used.toBool() || used.toString() == QStringLiteral("true"));
    // Fades arrive with a loaded or received pack: applied here, never as an
    // undoable or relayed change.
    setInDuration(pack.value(QStringLiteral("inDuration"), st_PreplanMediaStru::defaultFade).toInt());
    setOutDuration(pack.value(QStringLiteral("outDuration"), st_PreplanMediaStru::defaultFade).toInt());
}

void OvPrePlanMediaItem::setName(const QString &name, bool notify)
{
    writeIntoPrograms(m_prePlan->programPack, QStringLiteral("name"), name);
    OvMediaItemBase::setName(name, notify);
}

void OvPrePlanMediaItem::setSafeId(const QString &guid)
{
    OvMediaItemBase::setSafeId(guid);
    // The base constructor sets the first id before the record is taken.
    if (m_prePlan)
        writeIntoPrograms(m_prePlan->programPack, QStringLiteral("from"), guid);
}

void OvPrePlanMediaItem::attach(OvCoreMediaCreator *creator)
{
    OvMediaItemBase::attach(creator);
    // Hidden pre-plans (clones, the temporary library) do not keep media open.
    if (isInHiddenGroup())
        detach(creator);
}

void OvPrePlanMediaItem::onInitStateChanged(OvCoreMediaCreator *, int &)
{
    OvMsgEngine::instance()->sendPointer(this, mediaStateChangedMessage, static_cast<void *>(this), true);
}

void OvPrePlanMediaItem::onSourceStateChanged(OvCoreMediaCreator *, int &)
{
    OvMsgEngine::instance()->sendPointer(this, mediaStateChangedMessage, static_cast<void *>(this), true);
}

void OvPrePlanMediaItem::setInvokeType(int type)
{
    m_prePlan->invokeType = type;
    emit invokeTypeChanged();
}

void OvPrePlanMediaItem::setUsed(bool used)
{
    if (m_prePlan->used == used)
        return;
    m_prePlan->used = used;
    emit usedChanged(used);
}

void OvPrePlanMediaItem::setCacheState(int state)
{
    if (m_cacheState == state)
        return;
    m_cacheState = state;
    emit cacheStateChanged(state);
}

bool OvPrePlanMediaItem::isInHiddenGroup() const
{
    return parent() && !parent()->isVisible();
}

