#include "media/OvColofulWordMediaItem.h"

#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"

#include "dialogs/OvFrameDialog.h"
#include "features/wordart/OvRovivizeRoreSetter.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QVariantMap>

static const OvMediaTypeRegistration wordArtItemMaker(MT_RovivizeRore, &OvColofulWordMediaItem::createFromPack);

using RovivizeRore::OvRovivizeRore;
using RovivizeRore::OvRovivizeRoreInfo;

OvColofulWordMediaItem::OvColofulWordMediaItem(const QString &id, OvRovivizeRore::Clock clock)
    : OvCoreImageMediaItemBase(MT_RovivizeRore, id, QCoreApplication::translate("OvColofulWordMediaItem", "幻彩字"))
    , m_engine(std::make_unique<OvRovivizeRore>(nullptr, std::move(clock)))
{
    m_engine->setTransitionIndex(-1);
    m_engine->play();
    m_params = m_engine->info();
    setTypeId(OvMediaTypeTable::typeId(MT_RovivizeRore));
    setIconPath(OvMediaTypeTable::iconPath(MT_RovivizeRore));
    setTypeColor(QColor(QStringLiteral("#4a6e6e")));
    record()->width = m_params.displaySize.width();
    record()->height = m_params.displaySize.height();
    record()->name = nameOfText(m_params.text);
    record()->duration = liveDurationMs;
    setInitState(IS_Ready);
    OvMsgEngine::instance()->subscribe(this, collectParamsMessage);
    OvMsgEngine::instance()->subscribe(this, restoreParamsMessage);
}

OvColofulWordMediaItem::~OvColofulWordMediaItem()
{
    OvSafeObject::invalidate(this);
    // No core object may pull a picture from the engine once it is gone.
    releaseAllCores();
}

OvColofulWordMediaItem *OvColofulWordMediaItem::create(const QString &id, OvMediaGroup *group)
{
    auto *item = new OvColofulWordMediaItem(id);
    if (group)
        group->addChild(item, -1, false);
    return item;
}

OvMediaItemBase *OvColofulWordMediaItem::createFromPack(OvDataPack pack)
{
    auto *item = new OvColofulWordMediaItem(pack.value(QStringLiteral("resourceid")).toString());
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
        item->setName(name, true);
    return item;
}

QString OvColofulWordMediaItem::nameOfText(const QString &text)
{
    return text.left(nameLength).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void OvColofulWordMediaItem::applyWordParams(const OvRovivizeRoreInfo &params)
{
    {
        QMutexLocker lock(&m_paramsMutex);
        m_params = params;
        // A picture of any size the user chose is kept within what a stored
        // record reads back.
        m_params.boundTextures();
        m_dirty = true;
    }
    record()->width = params.displaySize.width();
    record()->height = params.displaySize.height();
    record()->name = nameOfText(params.text);
}

OvRovivizeRoreInfo OvColofulWordMediaItem::wordParams() const
{
    QMutexLocker lock(&m_paramsMutex);
    return m_params;
}

int OvColofulWordMediaItem::showSettings(QWidget *parent)
{
    auto *setter = new OvRovivizeRoreSetter(wordParams());
    RECT margins{20, 26, 20, 15};
    OvFrameDialog dialog(QCoreApplication::translate("OvColofulWordMediaItem", "幻彩字设置"), setter, parent,
                         OvFrameDialog::Ok | OvFrameDialog::Cancel | OvFrameDialog::Apply, OvFrameDialog::Ok,
                         OvFrameDialog::ResizeFlags(10), false, margins);
    const QString guid = safeId();
    dialog.setStandardGuardian([setter, guid](OvFrameDialog::StandardButton which) {
        if (which != OvFrameDialog::Apply)
            return false;
        OvMediaCommands::instance()->modifyWordArt(guid, setter->info());
        return true;
    });
    const int closedWith = dialog.exec(parent);
    if (closedWith == OvFrameDialog::Ok) {
        OvMediaCommands::instance()->modifyWordArt(guid, setter->info());
        QMutexLocker lock(&m_paramsMutex);
        m_dirty = true;
    }
    return closedWith;
}

void OvColofulWordMediaItem::updateFromPack(const OvDataPack &pack)
{
    const QString given = pack.value(QStringLiteral("name")).toString();
    if (given != name())
        setName(given, true);
}

QImage OvColofulWordMediaItem::currentImage(IOrvaneRenderObject *, bool)
{
    QMutexLocker engineLock(&m_engineMutex);
    {
        QMutexLocker lock(&m_paramsMutex);
        if (m_dirty) {
            m_engine->setInfo(m_params);
            m_dirty = false;
        }
    }
    m_engine->update();
    return m_engine->picture();
}

void OvColofulWordMediaItem::collectParams(QVariantMap &saved) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << wordParams();
    saved.insert(safeId(), bytes);
}

void OvColofulWordMediaItem::restoreParams(const QVariantMap &saved)
{
    const QByteArray bytes = saved.value(safeId()).toByteArray();
    // A missing or damaged entry keeps the present parameters.
    OvRovivizeRoreInfo read = wordParams();
    QDataStream stream(bytes);
    QString why;
    RovivizeRore::readWordArtStyle(stream, read, &why);
    if (stream.status() != QDataStream::Ok)
        qCWarning(lcMedia, "word art %s: no stored parameters could be read (%s); the present ones stay",
                  qPrintable(safeId()), qPrintable(why));
    {
        QMutexLocker lock(&m_paramsMutex);
        m_params = read;
        m_dirty = true;
    }
    record()->width = read.displaySize.width();
    record()->height = read.displaySize.height();
}

void OvColofulWordMediaItem::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == collectParamsMessage || id == restoreParamsMessage) {
        auto *data = dynamic_cast<OvDataEvent *>(event);
        auto *saved = data ? static_cast<QVariantMap *>(data->data()) : nullptr;
        if (!saved)
            qCWarning(lcMedia, "word art %s: message %d without its map", qPrintable(safeId()), id);
        else if (id == collectParamsMessage)
            collectParams(*saved);
        else
            restoreParams(*saved);
    }
    OvCoreImageMediaItemBase::customEvent(event);
}
