#include "media/OvSubtitleMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/OvPushWhenNew.h"
#include "media/OvProgramFileItemBase.h"
#include "stage/OvRenderRectBase.h"
#include "media/OvMediaCommands.h"
#include "media/OvSubtitleSettingsPage.h"
#include "media/OvScrollTextEffect.h"
#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/MemoryImageRequest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

static const OvMediaTypeRegistration subtitleItemMaker(MT_Subtitle, &OvSubtitleMediaItem::createFromPack);

namespace {

constexpr int byWidth = 2;
constexpr int byHeight = 1;
constexpr int nameLimitAtConstruction = 25;
constexpr int nameLimitAfterChange = 24;

// Shares the frame's buffer with the picture handed to the core.
QImage imageOver(const PixelFrame &frame)
{
    if (frame.isEmpty())
        return QImage();
    auto *holder = new std::shared_ptr<unsigned char>(frame.pixels);
    return QImage(
        frame.pixels.get(), frame.size.width(), frame.size.height(), frame.size.width() * 4, QImage::Format_ARGB32,
        [](void *held) { delete static_cast<std::shared_ptr<unsigned char> *>(held); }, holder);
}

} // namespace

OvSubtitleMediaItem::OvSubtitleMediaItem(const QString &guid, const st_SubtitleMediaStru &given)
    : OvCoreImageMediaItemBase(MT_Subtitle, guid, QCoreApplication::translate("OvSubtitleMediaItem", "字幕"))
    , m_subtitle(std::dynamic_pointer_cast<st_SubtitleMediaStru>(record()))
    , m_scrollEffect(std::make_unique<OvScrollTextEffect>())
{
    setTypeId(OvMediaTypeTable::typeId(MT_Subtitle));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_txt.png"));
    setTypeColor(QColor(11, 195, 117, 255));
    if (!m_subtitle) {
        qCWarning(lcMedia, "subtitle %s: no subtitle record maker", qPrintable(guid));
        m_subtitle = std::make_shared<st_SubtitleMediaStru>();
    }
    *m_subtitle = given;
    // The item's GUID and kind stay whatever the given record says.
    m_subtitle->resourceid = guid;
    m_subtitle->type = MT_Subtitle;
    if (m_subtitle->name.isEmpty())
        m_subtitle->name = nameForText(m_subtitle->text, nameLimitAtConstruction);
    else if (m_subtitle->name.size() > nameLimitAtConstruction)
        m_subtitle->name = m_subtitle->name.left(nameLimitAtConstruction) + QStringLiteral("...");

    m_textMaker = new OvTextImageMaker(this);
    m_textMaker->setParams(*m_subtitle, true);
    if (m_subtitle->displayMode != 0) {
        m_subtitle->width = m_subtitle->areaWidth;
        m_subtitle->height = m_subtitle->areaHeight;
    } else {
        const QSize text = m_textMaker->textSize();
        m_subtitle->width = m_subtitle->areaWidth = text.width();
        m_subtitle->height = m_subtitle->areaHeight = text.height();
    }
    // A released core starts the maker's own scroll afresh.
    setCoreReleasedHandler([this](IOrvaneRenderObject *core) {
        deleteCoreMedia(core);
        refreshActive();
        m_textMaker->resetScroll();
    });
}

OvSubtitleMediaItem::~OvSubtitleMediaItem()
{
    OvSafeObject::invalidate(this);
    // The cores go before the scroll effect their pictures are drawn with.
    releaseAllCores();
    m_scrollEffect.reset();
}

OvMediaItemBase *OvSubtitleMediaItem::createFromPack(OvDataPack pack)
{
    st_SubtitleMediaStru read;
    read.unpack(pack);
    return new OvSubtitleMediaItem(read.resourceid, read);
}

OvSubtitleMediaItem *OvSubtitleMediaItem::create(OvMediaGroup *group, const QString &guid,
                                                 const st_SubtitleMediaStru &record)
{
    auto *item = new OvSubtitleMediaItem(guid, record);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

QString OvSubtitleMediaItem::nameForText(const QString &text, int limit)
{
    const QString simplified = text.simplified();
    return simplified.size() > limit ? simplified.left(limit) + QStringLiteral("...") : simplified;
}

int OvSubtitleMediaItem::alignmentCode(int flag)
{
    static const QHash<int, int> codes{{Qt::AlignLeft, 1},  {Qt::AlignHCenter, 2}, {Qt::AlignRight, 3},
                                       {Qt::AlignTop, 1},   {Qt::AlignVCenter, 2}, {Qt::AlignBottom, 3}};
    return codes.value(flag, 0);
}

int OvSubtitleMediaItem::displayWidth()
{
    return OvVideoPlayerLoader::instance()->displaySize().width();
}

QSize OvSubtitleMediaItem::contentSize() const
{
    if (m_subtitle->displayMode != 0)
        return QSize(m_subtitle->areaWidth, m_subtitle->areaHeight);
    return m_textMaker->textSize();
}

long OvSubtitleMediaItem::openCore(IOrvaneRenderObject *core)
{
    const QSize opened = OvTextImageMaker::foldedSize(m_textMaker->textSize(), displayWidth(), byWidth);
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return 1;
    return file->OpenMemoryImage(wide(name()).c_str(), opened.width(), opened.height(), 1, 0);
}

void OvSubtitleMediaItem::pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request)
{
    if (!request)
        return;
    if (keepsLastPicture(initState(), [this] { return m_dirty.exchange(false); }, *request))
        return;
    OvCoreImageMediaItemBase::pushImage(core, request);
}

QImage OvSubtitleMediaItem::currentImage(IOrvaneRenderObject *, bool)
{
    QElapsedTimer spent;
    spent.start();
    const QImage picture = imageOver(m_textMaker->wholeImage(displayWidth()));
    qCDebug(lcMedia) << "..........................." << spent.elapsed();
    return picture;
}

OvScrollTextParams OvSubtitleMediaItem::scrollParams() const
{
    const st_SubtitleMediaStru &r = *m_subtitle;
    const QSize text = m_textMaker->textSize();
    const QSize content = contentSize();
    QSize destination = content;
    if (r.fold)
        destination = OvTextImageMaker::foldedSize(content, r.foldSize,
                                                   content.width() > r.foldSize ? byWidth : byHeight);
    OvScrollTextParams params;
    params.destination = destination;
    params.values = {
        {QStringLiteral("dstTexBackColor"), 5, qint64(r.bkColor.rgba())},
        {QStringLiteral("speed"), 2, r.scrollSpeed},
        {QStringLiteral("srcTexTotalWidth"), 2, text.width()},
        {QStringLiteral("srcTexPerHeight"), 2, text.height()},
        {QStringLiteral("dstTexPerHeight"), 2, content.height()},
        {QStringLiteral("dstTexTotalWidth"), 2, content.width()},
        {QStringLiteral("horAlignment"), 2, alignmentCode(r.align)},
        {QStringLiteral("verAlignment"), 2, alignmentCode(r.valign)},
        {QStringLiteral("scrollType"), 2, r.scrollDirection},
        {QStringLiteral("srcTexInterval"), 2, r.scrollSpace},
        {QStringLiteral("circularScreen"), 2, r.isCircleScreen ? 1 : 0},
    };
    return params;
}

void OvSubtitleMediaItem::applyScrollParams(OvRenderRectBase *rect) const
{
    if (!rect)
        return;
    // A render item that nobody but its effect holds any more (its
    // rectangle went) is let go here, as a new rectangle takes the effect.
    m_scrollEffect->detachUnless([](IOrvaneRenderItem *item) {
        item->AddRef();
        return item->Release() > 1;
    });
    const OvScrollTextParams params = scrollParams();
    rect->applyScrollText(params);
    if (IOrvaneRenderItem *item = rect->renderItem())
        m_scrollEffect->apply(item, params);
}

int OvSubtitleMediaItem::scrollEffectCount() const
{
    return m_scrollEffect->attachedCount();
}

void OvSubtitleMediaItem::setParams(st_SubtitleMediaStru given)
{
    given.resourceid = m_subtitle->resourceid;
    given.type = MT_Subtitle;
    *m_subtitle = given;
    m_textMaker->setParams(*m_subtitle, true);
    setName(nameForText(m_subtitle->text, nameLimitAfterChange), true);

    QSize size = m_subtitle->displayMode == 1 ? QSize(m_subtitle->areaWidth, m_subtitle->areaHeight)
                                              : m_textMaker->textSize();
    m_subtitle->width = size.width();
    m_subtitle->height = size.height();
    if (m_subtitle->fold)
        size = OvTextImageMaker::foldedSize(size, m_subtitle->foldSize, byWidth);

    for (OvProgramFileItemBase *fileItem : programFileUsers<OvProgramFileItemBase>()) {
        for (int i = 0; i < fileItem->renderCount(); ++i) {
            OvRenderRectBase *rect = fileItem->getRenderRectAt(i);
            if (!rect)
                continue;
            const QSize present = rect->size();
            // A larger area enlarges a smaller rectangle; a larger one stays.
            if (present.width() < size.width() || present.height() < size.height())
                rect->refitToSize(size.width(), size.height());
            rect->setSourceSize(size.width(), size.height());
            applyScrollParams(rect);
        }
        fileItem->setMediaSize(size.width(), size.height());
        fileItem->setName(name());
    }
    m_dirty = true;
}

void OvSubtitleMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack present;
    toPack(present);
    if (!pack.differs(present))
        return;
    st_SubtitleMediaStru read;
    read.unpack(pack);
    setParams(read);
}

bool OvSubtitleMediaItem::canEditSettings()
{
    return OvSubtitleSettingsPage::isAvailable();
}

bool OvSubtitleMediaItem::editSettings(QWidget *parent)
{
    st_SubtitleMediaStru edited = *m_subtitle;
    if (!OvSubtitleSettingsPage::instance()->edit(tr("字幕"), this, edited, parent))
        return false;
    if (edited.text.simplified().isEmpty())
        return false;
    return OvMediaCommands::instance()->subtitleSetting(this, edited, OvMediaCommands::defaultSyncFlags);
}
