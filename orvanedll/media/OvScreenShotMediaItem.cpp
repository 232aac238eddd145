#include "media/OvScreenShotMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/OvProgramFileItemBase.h"
#include "stage/OvRenderRectBase.h"

#include "interfaces/IOrvaneFile.h"
#include "msgbus/OvMsgEngine.h"
#include "uniquename/OvUniqueName.h"

#include "screen/OvScreenDetector.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

static const OvMediaTypeRegistration screenShotItemMaker(MT_ScreenShot, &OvScreenShotMediaItem::createFromPack);

namespace {
constexpr int programFileChanged = 1274;
constexpr int captureSizeChanged = 512;
constexpr qint64 captureDurationMs = 100000;
} // namespace

OvScreenShotMediaItem::OvScreenShotMediaItem(const QString &guid, const st_ScreenShotMediaStru &given)
    : OvCoreSingleCoreMediaItemBase(MT_ScreenShot, guid, given.name)
    , m_shot(std::dynamic_pointer_cast<st_ScreenShotMediaStru>(record()))
{
    if (!m_shot) {
        qCWarning(lcMedia, "screen shot %s: no screen-shot record maker", qPrintable(guid));
        m_shot = std::make_shared<st_ScreenShotMediaStru>();
    }
    setTypeId(OvMediaTypeTable::typeId(MT_ScreenShot));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_jietusucai.png"));
    setTypeColor(QColor(189, 45, 14, 255));
    m_shot->window = 0;
    m_shot->x1 = given.x1;
    m_shot->y1 = given.y1;
    m_shot->x2 = given.x2;
    m_shot->y2 = given.y2;
    m_shot->screenIndex = given.screenIndex;
    m_shot->fullScreen = given.fullScreen;
    m_shot->size = 0;
    m_shot->duration = captureDurationMs;
    deriveSize();
    watchCapturedScreen();
    if (OvScreenDetector *detector = OvScreenDetector::instance())
        connect(detector, &OvScreenDetector::screenSizeChanged, this, &OvScreenShotMediaItem::onScreenSizeChanged);
}

OvScreenShotMediaItem::~OvScreenShotMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

OvMediaItemBase *OvScreenShotMediaItem::createFromPack(OvDataPack pack)
{
    st_ScreenShotMediaStru read;
    read.unpack(pack);
    return new OvScreenShotMediaItem(pack.value(QStringLiteral("resourceid")).toString(), read);
}

OvScreenShotMediaItem *OvScreenShotMediaItem::create(OvMediaGroup *group, const QString &guid,
                                                     const st_ScreenShotMediaStru &record)
{
    auto *item = new OvScreenShotMediaItem(guid, record);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

QString OvScreenShotMediaItem::defaultName(const QStringList &taken)
{
    const QString prefix = QCoreApplication::translate("OvScreenShotMediaItem", "截屏");
    return OvUniqueName(prefix, [&taken](const QString &name) { return taken.contains(name); }).uniqueName();
}

QString OvScreenShotMediaItem::defaultName()
{
    QStringList taken;
    for (OvMediaItemBase *item : OvMediaManager::instance()->mediaItemsOfType(MT_ScreenShot))
        if (qobject_cast<OvScreenShotMediaItem *>(item))
            taken.append(item->name());
    return defaultName(taken);
}

void OvScreenShotMediaItem::deriveSize()
{
    m_shot->width = m_shot->x2 - m_shot->x1;
    m_shot->height = m_shot->y2 - m_shot->y1;
}

void OvScreenShotMediaItem::watchCapturedScreen()
{
    m_screen = nullptr;
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui)
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (m_shot->screenIndex < 0 || m_shot->screenIndex >= screens.size())
        return;
    m_screen = screens.at(m_shot->screenIndex);
    m_screenSize = m_screen->size();
}

long OvScreenShotMediaItem::openCore(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return 1;
    RECT region{m_shot->x1, m_shot->y1, m_shot->x2, m_shot->y2};
    return file->OpenScreenCapture2(L"ScreenShot", m_shot->screenIndex, HWND(m_shot->window), &region, captureFps);
}

void OvScreenShotMediaItem::reopen()
{
    // Every user gives its capture back and takes a fresh one opened with
    // the new region; the program files follow the new size.
    QList<OvCoreMediaUser *> holders = allCoreUsers();
    for (OvCoreMediaUser *user : holders)
        for (IOrvaneRenderObject *core : user->heldCores(this))
            user->releaseCore(this, core);
    deriveSize();
    for (OvCoreMediaUser *user : holders) {
        user->createCore(this, 0);
        auto *fileItem = dynamic_cast<OvProgramFileItemBase *>(user);
        if (!fileItem)
            continue;
        fileItem->setMediaSize(m_shot->width, m_shot->height);
        for (int i = 0; i < fileItem->renderCount(); ++i)
            if (OvRenderRectBase *rect = fileItem->getRenderRectAt(i))
                rect->setSourceSize(m_shot->width, m_shot->height);
        OvMsgEngine::instance()->sendMessage(programFileChanged, captureSizeChanged, true);
    }
}

void OvScreenShotMediaItem::applySettings(const st_ScreenShotMediaStru &given)
{
    m_shot->x1 = given.x1;
    m_shot->y1 = given.y1;
    m_shot->x2 = given.x2;
    m_shot->y2 = given.y2;
    const bool otherScreen = given.screenIndex != m_shot->screenIndex;
    m_shot->screenIndex = given.screenIndex;
    m_shot->fullScreen = given.fullScreen;
    if (otherScreen)
        watchCapturedScreen();
    reopen();
}

void OvScreenShotMediaItem::onScreenSizeChanged(QScreen *screen, int width, int height)
{
    if (!screen || screen != m_screen)
        return;
    const QSize old = m_screenSize;
    m_screenSize = QSize(width, height);
    if (old.isEmpty() || width <= 0 || height <= 0 || old == m_screenSize)
        return;
    const auto scale = [](int value, int to, int from) { return int(qint64(value) * to / from); };
    m_shot->x1 = scale(m_shot->x1, width, old.width());
    m_shot->x2 = scale(m_shot->x2, width, old.width());
    m_shot->y1 = scale(m_shot->y1, height, old.height());
    m_shot->y2 = scale(m_shot->y2, height, old.height());
    reopen();
}

void OvScreenShotMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack present;
    toPack(present);
    if (!pack.differs(present))
        return;
    st_ScreenShotMediaStru read;
    read.unpack(pack);
    applySettings(read);
    if (!read.name.isEmpty() && read.name != name())
        setName(read.name, true);
}
