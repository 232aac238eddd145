#include "media/OvCountDownMediaItem.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"
#include "media/OvProgramCountDownItem.h"

#include "interfaces/IOrvaneMedia.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QSet>

#include <cstring>

static const OvMediaTypeRegistration countDownItemMaker(MT_CountDown, &OvCountDownMediaItem::createFromPack);
static const OvMediaTypeRegistration countUpItemMaker(MT_PositiveTime, &OvCountDownMediaItem::createFromPack);

namespace {

QString timerItemText(const char *text)
{
    return QCoreApplication::translate("OvCountDownMediaItem", text);
}

OvProgramCountDownItem *programTimer(OvCoreMediaUser *user)
{
    return dynamic_cast<OvProgramCountDownItem *>(user);
}

}

OvCountDownMediaItem::OvCountDownMediaItem(const QString &id, int kind, const QString &name)
    : OvCoreImageMediaItemBase(kind == 1 ? MT_CountDown : MT_PositiveTime, id, QString())
    , m_timer(std::dynamic_pointer_cast<st_CountDownMediaStru>(record()))
{
    if (!m_timer) {
        qCWarning(lcMedia, "timer %s: no timer record maker", qPrintable(id));
        m_timer = std::make_shared<st_CountDownMediaStru>();
    }
    const bool countDown = kind == 1;
    const int type = countDown ? MT_CountDown : MT_PositiveTime;
    m_timer->type = type;
    setTypeId(OvMediaTypeTable::typeId(type));
    setIconPath(OvMediaTypeTable::iconPath(type));
    setTypeColor(countDown ? QColor(150, 100, 100, 255) : QColor(74, 111, 111, 255));
    m_timer->_prefixStr = countDown ? timerItemText("倒计时") : timerItemText("正计时");
    m_timer->_bCountDown = countDown;
    // Finding a free default name looks at every timer of the library: a
    // timer read from a project brings its own and skips that walk.
    m_timer->name = name.isEmpty() ? defaultTimerName(type) : name;
    m_timer->requestedName = m_timer->name;

    QFont font(QStringLiteral("微软雅黑"));
    font.setWeight(20);
    font.setPointSize(40);
    font.setBold(false);
    m_timer->font = font;
    m_timer->duration = liveDurationMs;
    m_timer->_color = Qt::white;
    m_timer->_bkgColor = QColor(0, 0, 0, 0);
    m_timer->_iHeight = QFontMetrics(font).height() + 20;

    setCoreReleasedHandler([this](IOrvaneRenderObject *core) {
        deleteCoreMedia(core);
        m_picture.forgetCore(core);
        refreshActive();
    });
    applyTimerInfo(st_CountDownMediaStru(*m_timer));
}

OvCountDownMediaItem::~OvCountDownMediaItem()
{
    OvSafeObject::invalidate(this);
    releaseAllCores();
}

OvCountDownMediaItem *OvCountDownMediaItem::create(const QString &id, int kind, OvMediaGroup *group)
{
    auto *item = new OvCountDownMediaItem(id, kind);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvCountDownMediaItem::createFromPack(OvDataPack pack)
{
    st_CountDownMediaStru read;
    read.unpack(pack);
    read.requestedName = read.name;
    auto *item = new OvCountDownMediaItem(read.resourceid, read._bCountDown ? 1 : 0, read.name);
    item->applyTimerInfo(read);
    return item;
}

QString OvCountDownMediaItem::defaultTimerName(int type)
{
    const QString kindName = type == MT_CountDown ? timerItemText("倒计时") : timerItemText("正计时");
    QSet<QString> taken;
    for (OvMediaItemBase *item : OvMediaManager::instance()->mediaItemsOfType(type))
        taken.insert(item->name());
    for (int number = 1;; ++number) {
        const QString name = kindName + QString::number(number);
        if (!taken.contains(name))
            return name;
    }
}

void OvCountDownMediaItem::applyTimerInfo(const st_CountDownMediaStru &settings)
{
    *m_timer = settings;
    m_picture.apply(*m_timer);
    const QList<OvCoreMediaUser *> users = allCoreUsers();
    if (OvProgramCountDownItem *first = users.isEmpty() ? nullptr : programTimer(users.first())) {
        first->restartTimer(m_timer->_timingLength);
        first->copyTimerRecord(*m_timer);
        QImage picture;
        first->withTimerState([&](OvTimerState &state) {
            m_picture.resetTimerState(state);
            bool ended = false;
            picture = m_picture.drawTimerImage(state, ended);
        });
        if (!picture.isNull()) {
            m_timer->_iWidth = picture.width();
            m_timer->_iHeight = picture.height();
        }
    }
    m_timer->width = m_timer->_iWidth;
    m_timer->height = m_timer->_iHeight;
    applyToProgramFileUsers(false);
    requestThumbnail();
    const QString requested = m_timer->requestedName.trimmed();
    if (!requested.isEmpty() && requested != name())
        setName(m_timer->requestedName, true);
}

void OvCountDownMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack present;
    toPack(present);
    if (!pack.differs(present))
        return;
    st_CountDownMediaStru read;
    read.unpack(pack);
    read.requestedName = read.name;
    applyTimerInfo(read);
}

IOrvaneRenderObject *OvCountDownMediaItem::createCoreFor(OvCoreMediaUser *user, int previewMode)
{
    // Not the shared core of the single-core base: every user counts alone.
    IOrvaneRenderObject *core = OvCoreMediaCreator::createCoreFor(user, previewMode);
    if (!core)
        return nullptr;
    if (OvProgramCountDownItem *timer = programTimer(user))
        timer->withTimerState([this](OvTimerState &state) { m_picture.resetTimerState(state); });
    return core;
}

void OvCountDownMediaItem::onCoreStateChanged(IOrvaneRenderObject *core, int &state)
{
    if (state == PS_OPEN_FAILED) {
        setInitState(IS_Failed);
        return;
    }
    if (state != PS_OPENED)
        return;
    auto *media = dynamic_cast<IOrvaneMedia *>(core);
    int32_t width = 0, height = 0, aspectBits = 0;
    if (media && !hasSplitParent() && SUCCEEDED(media->GetVideoSize(&width, &height, &aspectBits))) {
        float aspect = 0;
        std::memcpy(&aspect, &aspectBits, sizeof aspect);
        m_timer->aspect = aspect < 0.001f ? 1.0f : aspect;
        if (width != m_timer->width || height != m_timer->height) {
            m_timer->width = width;
            m_timer->height = height;
            applyToCoreUsers(core, false);
        }
    }
    setInitState(IS_Ready);
}

QImage OvCountDownMediaItem::currentImage(IOrvaneRenderObject *core, bool)
{
    const QImage picture = withCoreUsers(core, [&](const QList<OvCoreMediaUser *> &users) {
        OvProgramCountDownItem *first = users.isEmpty() ? nullptr : programTimer(users.first());
        if (!first)
            return QImage();
        QImage drawn;
        OvTimerState shown;
        first->withTimerState([&](OvTimerState &state) {
            drawn = m_picture.currentImage(core, state);
            shown = state;
        });
        // Program files sharing one core object show one count.
        for (int i = 1; i < users.size(); ++i)
            if (OvProgramCountDownItem *other = programTimer(users[i]); other && other != first)
                other->withTimerState([&](OvTimerState &state) { state = shown; });
        return drawn;
    });
    if (picture.isNull())
        return picture;
    const quint64 packed = (quint64(quint32(picture.width())) << 32) | quint32(picture.height());
    if (m_shownSize.exchange(packed) != packed) {
        // The record and the file items' rectangles are the main thread's.
        const QSize size = picture.size();
        QMetaObject::invokeMethod(this, [this, core, size] { takePictureSize(core, size); }, Qt::QueuedConnection);
    }
    return picture;
}

void OvCountDownMediaItem::takePictureSize(IOrvaneRenderObject *core, QSize size)
{
    m_timer->_iWidth = size.width();
    m_timer->_iHeight = size.height();
    m_timer->width = size.width();
    m_timer->height = size.height();
    applyToCoreUsers(core, false);
}

void OvCountDownMediaItem::applyToCoreUsers(IOrvaneRenderObject *core, bool refit)
{
    for (OvCoreMediaUser *user : usersOfCore(core))
        if (auto *fileItem = dynamic_cast<OvProgramFileItemBase *>(user))
            applySizeTo(fileItem, refit);
}
