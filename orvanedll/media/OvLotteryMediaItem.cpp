#include "media/OvLotteryMediaItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"

#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <random>

static const OvMediaTypeRegistration lotteryItemMaker(MT_Lottery, &OvLotteryMediaItem::createFromPack);

namespace {

QString grandPrize()
{
    return QCoreApplication::translate("OvLotteryMediaItem", "特等奖");
}

// The roll order of a new item: every station that runs the add command
// makes the same one, from the item's GUID. Who wins is chosen apart from
// it, from the system's random source.
QVector<QString> orderOfNewItem(const QString &guid, const st_LotterySetting &setting)
{
    QVector<QString> order = setting.fileNames().toVector();
    const QByteArray digest = QCryptographicHash::hash(guid.toUtf8(), QCryptographicHash::Md5);
    std::seed_seq seed(digest.begin(), digest.end());
    std::mt19937 generator(seed);
    std::shuffle(order.begin(), order.end(), generator);
    return order;
}

bool isOrderOf(const QVector<QString> &order, const st_LotterySetting &setting)
{
    if (order.size() != setting.persons.size())
        return false;
    QSet<QString> seen;
    for (const QString &name : order) {
        if (!setting.persons.contains(name) || seen.contains(name))
            return false;
        seen.insert(name);
    }
    return true;
}

} // namespace

OvLotteryMediaItem::OvLotteryMediaItem(const QString &id, Origin origin)
    : OvCoreImageMediaItemBase(MT_Lottery, id, OvMediaTypeTable::displayName(MT_Lottery))
{
    setTypeId(OvMediaTypeTable::typeId(MT_Lottery));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_goods.png"));
    record()->width = pictureWidth;
    record()->height = pictureHeight;
    record()->duration = liveDurationMs;
    m_channels[0].format = QImage::Format_ARGB32;
    setCoreReleasedHandler([this](IOrvaneRenderObject *core) {
        forgetCore(core);
        forgetHandedOut(core);
        deleteCoreMedia(core);
        refreshActive();
    });
    if (origin == Origin::New)
        startNewDraw();
    buildMachine();
    if (origin == Origin::Pack) {
        post<LotteryFinishOnceEvent>();
        post<LotteryFinishOnceEvent2>();
    }
    if (OvMsgEngine *bus = OvMsgEngine::instance()) {
        bus->subscribe(this, projectSaving);
        bus->subscribe(this, projectLoaded);
    }
}

OvLotteryMediaItem::~OvLotteryMediaItem()
{
    delete m_animation;
    delete m_rollTimer;
    // No core object may pull a picture from the item once it is gone.
    releaseAllCores();
}

void OvLotteryMediaItem::startNewDraw()
{
    const st_LotterySetting setting = st_LotterySetting::defaults();
    applySetting(setting, orderOfNewItem(safeId(), setting));
    QMutexLocker lock(&m_mutex);
    if (m_data.setting.prizeIndex(grandPrize()) >= 0)
        m_data.currentPrize = grandPrize();
}

OvMediaItemBase *OvLotteryMediaItem::createFromPack(OvDataPack pack)
{
    auto *item = new OvLotteryMediaItem(pack.value(QStringLiteral("resourceid")).toString(), Origin::Pack);
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
        item->setName(name, true);
    item->takeLegacySetting(pack);
    return item;
}

// Earlier versions kept the setting in the item's pack; it is taken once,
// and the project's draw data replaces it when the project has some.
void OvLotteryMediaItem::takeLegacySetting(const OvDataPack &pack)
{
    const OvDataPack old = pack.child(QStringLiteral("LotterySettings"));
    if (old.name() != QLatin1String("LotterySettings") || old.value(QStringLiteral("title")).toString().isEmpty())
        return;
    st_LotterySetting setting;
    setting.name = old.value(QStringLiteral("title")).toString();
    setting.folder = old.value(QStringLiteral("folder")).toString();
    setting.loadPersons(old.value(QStringLiteral("persons")).toStringList().mid(0, st_LotterySetting::mostEntries));
    for (const OvDataPack &award : old.children()) {
        if (setting.prizes.size() >= st_LotterySetting::mostEntries)
            break;
        if (award.name() == QLatin1String("Award"))
            setting.prizes.append({award.value(QStringLiteral("name")).toString(),
                                   award.value(QStringLiteral("prizes")).toInt(), 0});
    }
    applySetting(setting, shuffledPool(setting));
    QMutexLocker lock(&m_mutex);
    if (!setting.prizes.isEmpty())
        m_data.currentPrize = setting.prizes.first().name;
}

void OvLotteryMediaItem::updateFromPack(const OvDataPack &pack)
{
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty() && name != this->name())
        setName(name, true);
}

QVector<QString> OvLotteryMediaItem::shuffledPool(const st_LotterySetting &setting)
{
    QVector<QString> order = setting.fileNames().toVector();
    std::shuffle(order.begin(), order.end(), *QRandomGenerator::system());
    return order;
}

void OvLotteryMediaItem::takePool(const QVector<QString> &poolOrder)
{
    m_data.pool = isOrderOf(poolOrder, m_data.setting) ? poolOrder : shuffledPool(m_data.setting);
}

void OvLotteryMediaItem::sendBus(int id) const
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(const_cast<OvLotteryMediaItem *>(this), id, false);
}

// ---- queries

st_LotterySetting OvLotteryMediaItem::setting(bool countCurrent) const
{
    QMutexLocker lock(&m_mutex);
    st_LotterySetting copy = m_data.setting;
    copy.name = name();
    for (st_LotterySetting::Prize &prize : copy.prizes) {
        prize.drawn = m_data.winners.value(prize.name).size();
        if (countCurrent && m_state != 0 && prize.name == m_data.currentPrize)
            ++prize.drawn;
    }
    return copy;
}

QVector<st_LotteryRecord> OvLotteryMediaItem::records(bool includeGivenUp) const
{
    QMutexLocker lock(&m_mutex);
    QVector<st_LotteryRecord> copy;
    for (const st_LotteryRecord &record : m_data.records)
        if (includeGivenUp || !record.givenUp)
            copy.append(record);
    QMap<QString, int> order;
    for (int i = 0; i < m_data.setting.prizes.size(); ++i)
        order.insert(m_data.setting.prizes.at(i).name, i);
    std::stable_sort(copy.begin(), copy.end(), [&order](const st_LotteryRecord &a, const st_LotteryRecord &b) {
        return order.value(a.prize, 0) < order.value(b.prize, 0);
    });
    return copy;
}

QString OvLotteryMediaItem::currentPrize() const
{
    QMutexLocker lock(&m_mutex);
    return m_data.currentPrize;
}

int OvLotteryMediaItem::currentPrizeIndex() const
{
    QMutexLocker lock(&m_mutex);
    return qMax(0, m_data.setting.prizeIndex(m_data.currentPrize));
}

int OvLotteryMediaItem::state() const
{
    QMutexLocker lock(&m_mutex);
    return m_state;
}

bool OvLotteryMediaItem::hasParticipants() const
{
    QMutexLocker lock(&m_mutex);
    return !m_data.pool.isEmpty();
}

int OvLotteryMediaItem::placesOf(int prizeIndex) const
{
    return prizeIndex < 0 ? 0 : m_data.setting.prizes.at(prizeIndex).total;
}

bool OvLotteryMediaItem::hasPlacesLeft() const
{
    QMutexLocker lock(&m_mutex);
    // A current prize that a later setting dropped has no places: draws for
    // a prize that does not exist are not made.
    const int index = m_data.setting.prizeIndex(m_data.currentPrize);
    return m_data.winners.value(m_data.currentPrize).size() < placesOf(index);
}

bool OvLotteryMediaItem::isStarted() const
{
    QMutexLocker lock(&m_mutex);
    return m_state != 0 || m_data.pool.size() != m_data.setting.persons.size();
}

QVector<QString> OvLotteryMediaItem::pool() const
{
    QMutexLocker lock(&m_mutex);
    return m_data.pool;
}

QMap<QString, QStringList> OvLotteryMediaItem::winners() const
{
    QMutexLocker lock(&m_mutex);
    return m_data.winners;
}

double OvLotteryMediaItem::position() const
{
    QMutexLocker lock(&m_mutex);
    return m_position;
}

OvLotteryDrawData OvLotteryMediaItem::drawData() const
{
    QMutexLocker lock(&m_mutex);
    return m_data;
}

QString OvLotteryMediaItem::shownWinner() const
{
    QMutexLocker lock(&m_mutex);
    return m_shownWinner;
}

// ---- operations

int OvLotteryMediaItem::pick()
{
    const int now = state();
    // A roll always stops: another station's winner may have emptied the
    // pool or filled the prize meanwhile.
    if (now == 2) {
        OvMediaCommands::instance()->lotteryPick(this, false);
        return PickRan;
    }
    if (!hasParticipants())
        return PoolEmpty;
    if (!hasPlacesLeft())
        return NoPlaceLeft;
    if (now == 0)
        OvMediaCommands::instance()->lotteryPick(this, true);
    return PickRan;
}

void OvLotteryMediaItem::startOrStop(bool start, bool drawsWinner)
{
    if (start) {
        post<LotteryStartEvent>();
        return;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_drawsWinner = drawsWinner;
    }
    post<LotteryStopEvent>();
}

void OvLotteryMediaItem::finishOnce(const QString &fileName)
{
    {
        QMutexLocker lock(&m_mutex);
        // A name that is not in the pool was drawn already or is no
        // participant: recording it would let one person win twice.
        if (!m_data.pool.contains(fileName)) {
            qCWarning(lcMedia, "prize draw %s: %s is not in the pool, no winner recorded", qUtf8Printable(safeId()),
                      qUtf8Printable(fileName));
            return;
        }
        m_channels[0].renderer = winnerRenderer(fileName);
        m_shownWinner = fileName;
        m_data.records.append({fileName, m_data.currentPrize, false});
        m_data.winners[m_data.currentPrize].append(fileName);
        m_data.pool.removeOne(fileName);
    }
    sendBus(recordsChanged);
    post<LotteryFinishOnceEvent>();
    post<LotteryFinishOnceEvent2>();
}

void OvLotteryMediaItem::giveUp(const QString &fileName)
{
    {
        QMutexLocker lock(&m_mutex);
        for (st_LotteryRecord &record : m_data.records) {
            if (record.person != fileName)
                continue;
            record.givenUp = true;
            const auto found = m_data.winners.find(record.prize);
            if (found != m_data.winners.end())
                found->removeOne(fileName);
        }
    }
    post<LotteryFinishOnceEvent>();
    post<LotteryFinishOnceEvent2>();
    sendBus(recordsChanged);
}

void OvLotteryMediaItem::addPlace()
{
    {
        QMutexLocker lock(&m_mutex);
        for (st_LotterySetting::Prize &prize : m_data.setting.prizes)
            if (prize.name == m_data.currentPrize)
                ++prize.total;
    }
    sendBus(prizesChanged);
}

bool OvLotteryMediaItem::changePrize(const QString &name)
{
    {
        QMutexLocker lock(&m_mutex);
        if (name == m_data.currentPrize)
            return true;
        if (m_data.setting.prizeIndex(name) < 0) {
            qCWarning(lcMedia, "prize draw %s has no prize %s; the current prize stays %s", qUtf8Printable(safeId()),
                      qUtf8Printable(name), qUtf8Printable(m_data.currentPrize));
            return false;
        }
        m_data.currentPrize = name;
    }
    post<LotteryChangeAwardEvent>();
    post<LotteryFinishOnceEvent>();
    sendBus(prizesChanged);
    return true;
}

void OvLotteryMediaItem::reset(const QVector<QString> &poolOrder)
{
    m_machine.postEvent(Event::make<LotteryResetEvent>(poolOrder));
}

void OvLotteryMediaItem::applySetting(const st_LotterySetting &setting, const QVector<QString> &poolOrder)
{
    {
        QMutexLocker lock(&m_mutex);
        if (&setting != &m_data.setting)
            m_data.setting = setting;
        // The current prize is one of the list: draws for a prize the
        // setting no longer has would have no places to fill.
        if (m_data.setting.prizeIndex(m_data.currentPrize) < 0 && !m_data.setting.prizes.isEmpty())
            m_data.currentPrize = m_data.setting.prizes.first().name;
        // A draw under way keeps who is left, in their order, but no one
        // the new setting no longer lists: only participants can win.
        if (m_data.records.isEmpty()) {
            takePool(poolOrder);
            if (!m_data.setting.persons.isEmpty())
                m_photoSize = m_data.setting.persons.first().value.photo.size();
        } else {
            const OvOrderMap<QString, st_LotterySetting::Person> &persons = m_data.setting.persons;
            m_data.pool.erase(std::remove_if(m_data.pool.begin(), m_data.pool.end(),
                                             [&persons](const QString &name) { return !persons.contains(name); }),
                              m_data.pool.end());
        }
    }
    setName(setting.name, true);
    sendBus(prizesChanged);
}

// ---- project

void OvLotteryMediaItem::customEvent(QEvent *event)
{
    const int type = int(event->type());
    if (type == projectSaving || type == projectLoaded) {
        auto *message = dynamic_cast<OvDataEvent *>(event);
        auto *map = message ? static_cast<QVariantMap *>(message->data()) : nullptr;
        if (map && type == projectSaving)
            saveDrawData(map);
        else if (map)
            loadDrawData(map);
    }
    OvCoreImageMediaItemBase::customEvent(event);
}

void OvLotteryMediaItem::saveDrawData(QVariantMap *map) const
{
    QMutexLocker lock(&m_mutex);
    map->insert(safeId(), m_data.toBytes());
}

void OvLotteryMediaItem::loadDrawData(const QVariantMap *map)
{
    // A project saved before the draw data was kept leaves the item as it is.
    if (!map->contains(safeId()))
        return;
    OvLotteryDrawData read;
    QString fault;
    if (!OvLotteryDrawData::fromBytes(map->value(safeId()).toByteArray(), &read, &fault))
        qCWarning(lcMedia, "prize draw %s: %s; what was read whole is kept", qUtf8Printable(safeId()),
                  qUtf8Printable(fault));
    // Only participants can be drawn, each once.
    QVector<QString> pool;
    QSet<QString> seen;
    for (const QString &name : read.pool)
        if (read.setting.persons.contains(name) && !seen.contains(name)) {
            seen.insert(name);
            pool.append(name);
        }
    read.pool = pool;
    {
        QMutexLocker lock(&m_mutex);
        m_data = read;
        if (!m_data.setting.persons.isEmpty())
            m_photoSize = m_data.setting.persons.first().value.photo.size();
    }
    if (!read.setting.name.isEmpty())
        setName(read.setting.name, true);
    post<LotteryFinishOnceEvent>();
    post<LotteryFinishOnceEvent2>();
    sendBus(prizesChanged);
    sendBus(recordsChanged);
}
