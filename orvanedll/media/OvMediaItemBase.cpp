#include "media/OvMediaItemBase.h"

#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaMessages.h"
#include "media/OvMediaPictures.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/OvProgramFileItemBase.h"
#include "stage/OvRenderRectBase.h"

#include "interfaces/IOrvaneMedia.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QTimer>

#include <cmath>
#include <cstring>

namespace {

// Kinds that take their size from their own record, not from the core.
bool sizesFromCore(int type)
{
    constexpr int ownSize = MT_Subtitle | MT_PowerPoint | MT_Browser | MT_Word | MT_Pdf | MT_Excel | MT_Table
                            | MT_RovivizeRore | MT_SequenceFrames;
    return (type & ownSize) == 0;
}

// Lengths of the top and left edges of a four-corner rectangle.
QSizeF sideLengths(const PointRect &rect)
{
    const auto distance = [](const DPOINT &a, const DPOINT &b) { return std::hypot(b.x - a.x, b.y - a.y); };
    return QSizeF(distance(rect.pt[0], rect.pt[1]), distance(rect.pt[0], rect.pt[2]));
}

} // namespace

OvMediaItemBase::OvMediaItemBase(int type, const QString &id, const QString &name)
    : OvMediaNode(MediaItemNode)
{
    OvMediaPictures::ensureLoaded();
    m_record = OvMediaTypeRegistry::instance()->emptyRecord(type);
    if (!m_record)
        m_record = std::make_shared<st_MediaInfoStru>();
    m_record->name = name;
    m_record->type = type;
    setSafeId(id);
}

OvMediaItemBase::~OvMediaItemBase()
{
    // Readers that found the item by GUID must be gone before its parts go.
    OvSafeObject::invalidate(this);
}

void OvMediaItemBase::setSafeId(const QString &guid)
{
    OvMediaNode::setSafeId(guid);
    m_record->resourceid = guid;
}

bool OvMediaItemBase::addRenderRect(OvRenderRectBase *rect)
{
    OvRenderRectOwner::addRenderRect(rect);
    if (OvRenderRectBase *first = getRenderRectAt(0))
        first->setPlacement(m_placement);
    return true;
}

int OvMediaItemBase::mediaType() const
{
    return m_record->type;
}

QString OvMediaItemBase::path() const
{
    return m_record->path;
}

void OvMediaItemBase::resolution(int &width, int &height)
{
    width = -1;
    height = -1;
}

void OvMediaItemBase::setPath(const QString &path)
{
    if (m_record->path == path)
        return;
    const QString oldPath = m_record->path;
    m_record->path = path;
    OvMediaManager::instance()->itemPathChanged(this, oldPath);
}

bool OvMediaItemBase::holdsEntry(const QString &) const
{
    return false;
}

QString OvMediaItemBase::typeName() const
{
    return OvMediaTypeTable::displayName(m_record->type);
}

void OvMediaItemBase::renameProgramFileUsers(const QString &name)
{
    // A const copy: walking the temporary would copy even an empty list.
    const QList<OvProgramFileItemBase *> fileItems = programFileUsers<OvProgramFileItemBase>();
    for (OvProgramFileItemBase *fileItem : fileItems)
        fileItem->setName(name);
}

void OvMediaItemBase::setName(const QString &name, bool notify)
{
    m_record->name = name.left(maxNameLength);
    renameProgramFileUsers(m_record->name);
    if (!notify)
        return;
    OvMsgEngine::instance()->sendPointer(this, OvMediaMessage::MediaItemRenamed, static_cast<void *>(this), false);
    emit nameChanged();
}

void OvMediaItemBase::toPack(OvDataPack pack)
{
    pack.setName(QStringLiteral("file"));
    m_record->bAlwaysOpen = alwaysOpenFlag();
    m_record->pack(pack);

    QString split;
    for (OvMediaItemBase *child : splitChildren()) {
        const PointRect area = child->region();
        const auto number = [](double value) { return QString::number(value, 'g', 6); };
        split += QStringList{number(area.pt[0].x), number(area.pt[0].y), number(area.pt[3].x - area.pt[0].x),
                             number(area.pt[3].y - area.pt[0].y), child->safeId(), escapeSplitName(child->name())}
                     .join(QLatin1Char(','))
                 + QLatin1Char(';');
    }
    if (split.isEmpty())
        return;
    OvDataPack splitPack;
    splitPack.setName(QStringLiteral("split"));
    splitPack.setValue(QStringLiteral("value"), split);
    pack.appendChild(splitPack);
}

QString OvMediaItemBase::escapeSplitName(const QString &name)
{
    QString text = name;
    text.replace(QLatin1Char('%'), QLatin1String("%25"));
    text.replace(QLatin1Char(','), QLatin1String("%2C"));
    text.replace(QLatin1Char(';'), QLatin1String("%3B"));
    return text;
}

QString OvMediaItemBase::unescapeSplitName(const QString &text)
{
    QString name;
    name.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QStringRef code = text.midRef(i + 1, 2);
        if (text.at(i) == QLatin1Char('%') && code.size() == 2) {
            const QString upper = code.toString().toUpper();
            const QChar decoded = upper == QLatin1String("25")   ? QLatin1Char('%')
                                  : upper == QLatin1String("2C") ? QLatin1Char(',')
                                  : upper == QLatin1String("3B") ? QLatin1Char(';')
                                                                 : QChar();
            if (!decoded.isNull()) {
                name.append(decoded);
                i += 2;
                continue;
            }
        }
        name.append(text.at(i));
    }
    return name;
}

QList<OvMediaItemBase *> OvMediaItemBase::splitChildren() const
{
    QList<OvMediaItemBase *> children;
    for (OvCoreMediaUser *observer : users())
        if (auto *item = dynamic_cast<OvMediaItemBase *>(observer); item && item->splitParent() == this)
            children.append(item);
    return children;
}

void OvMediaItemBase::onCoreStateChanged(IOrvaneRenderObject *core, int &state)
{
    if (state == PS_OPENED && sizesFromCore(m_record->type)) {
        onOpened(core);
    } else if (state == PS_OPEN_FAILED) {
        markPlayListsFailed();
        setInitState(IS_Failed);
    }
    notifySplitChildren(core, state);
}

void OvMediaItemBase::onOpened(IOrvaneRenderObject *core)
{
    auto *media = dynamic_cast<IOrvaneMedia *>(core);
    if (media && !hasSplitParent()) {
        int32_t width = 0, height = 0, aspectBits = 0;
        // The third value is the pixel aspect ratio as a float in a 32-bit slot.
        if (SUCCEEDED(media->GetVideoSize(&width, &height, &aspectBits))) {
            float aspect = 0;
            std::memcpy(&aspect, &aspectBits, sizeof aspect);
            m_record->aspect = aspect < 0.001f ? 1.0f : aspect;
            if (width != m_record->width || height != m_record->height) {
                if (OvConfiger::instance()->getConfigInt(QStringLiteral("CanvasPreviewMode")) != 1) {
                    m_record->width = width;
                    m_record->height = height;
                }
                if (m_record->type == MT_Http) {
                    applyToProgramFileUsers(m_firstSizePending);
                    m_firstSizePending = false;
                }
            }
        }
    }
    int32_t channels = 0, sampleRate = 0;
    float bits = 0;
    if (media && SUCCEEDED(media->GetAudioFormat(&channels, &sampleRate, &bits)))
        m_record->iSoundChannelNum = channels;
    setInitState(IS_Ready);
}

void OvMediaItemBase::markPlayListsFailed()
{
    const QString guid = safeId();
    for (OvMediaItemBase *playList : OvMediaManager::instance()->mediaItemsOfType(MT_PlayList))
        if (playList->holdsEntry(guid))
            playList->setInitState(IS_Failed);
}

void OvMediaItemBase::notifySplitChildren(IOrvaneRenderObject *core, int state)
{
    for (OvMediaItemBase *child : splitChildren()) {
        if (!users().contains(child))
            continue;
        int told = state;
        child->notify(core, told);
    }
}

void OvMediaItemBase::notify(IOrvaneRenderObject *core, int &state)
{
    onCoreStateChanged(core, state);
}

void OvMediaItemBase::onInitStateChanged(OvCoreMediaCreator *, int &state)
{
    setInitState(state);
}

void OvMediaItemBase::onSourceStateChanged(OvCoreMediaCreator *, int &state)
{
    setSourceState(state);
}

void OvMediaItemBase::applyToProgramFileUsers(bool refit)
{
    for (OvProgramFileItemBase *fileItem : programFileUsers<OvProgramFileItemBase>())
        applySizeTo(fileItem, refit);
}

void OvMediaItemBase::applySizeTo(OvProgramFileItemBase *fileItem, bool refit)
{
    const int width = m_record->width;
    const int height = m_record->height;
    for (int i = 0; i < fileItem->renderCount(); ++i) {
        OvRenderRectBase *rect = fileItem->getRenderRectAt(i);
        rect->setSourceSize(width, height);
        if (refit && fileItem->isSized())
            rect->refitToSize(width, height);
    }
    fileItem->setSized(true);
    fileItem->setMediaSize(width, height);
}

void OvMediaItemBase::setRegion(const PointRect &region)
{
    const QSizeF sides = sideLengths(region);
    m_record->width = int(sides.width());
    m_record->height = int(sides.height());
    m_record->region = region;
}

void OvMediaItemBase::setHdrToSdr(bool on)
{
    m_record->bHdrToSdr = on;
    for (OvProgramSingleFileItem *fileItem : programFileUsers<OvProgramSingleFileItem>())
        if (OvRenderRectBase *rect = fileItem->getRenderRectAt(0))
            rect->setHdrToSdr(on);
}

void OvMediaItemBase::setInterlacedMode(int mode)
{
    m_record->interLacedMode = mode;
    for (OvProgramSingleFileItem *fileItem : programFileUsers<OvProgramSingleFileItem>())
        if (auto *media = dynamic_cast<IOrvaneMedia *>(fileItem->core()))
            media->SetVideoRenderOption(mode);
}

void OvMediaItemBase::setSplitParent(OvMediaItemBase *parent)
{
    if (!parent)
        return;
    m_splitParent = parent;
    m_record->splitParentId = parent->safeId();
    attach(parent);
    parent->m_hasSplitChildren = true;
    emit splitParentChanged();
}

void OvMediaItemBase::setEnabled(bool enabled)
{
    m_enabled = enabled;
    emit enableChanged(enabled);
}
