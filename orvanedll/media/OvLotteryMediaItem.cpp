#include "media/OvLotteryMediaItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvMediaTypeTable.h"

#include "media/OvMediaCommands.h"
#include "media/OvMediaLog.h"

#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <random>

static const OvMediaTypeRegistration lotteryItemMaker(MT_Lottery, &OvLotteryMediaItem::createFromPack);

namespace {

QImage notInstalledPicture()
{
    QImage picture(OvLotteryMediaItem::pictureWidth, OvLotteryMediaItem::pictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(64);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter,
                     QCoreApplication::translate("OvLotteryMediaItem", "抽奖编辑器未安装"));
    return picture;
}

// Seeded from the system's random source: a draw no one can foresee, and
// one station's choice only.
std::mt19937 &drawGenerator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void sendLotteryMessage(int id)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(id, std::any(), false);
}

constexpr int lotteryRollIntervalMs = 40;

} // namespace

OvLotteryMediaItem::OvLotteryMediaItem(const QString &id)
    : OvCoreImageMediaItemBase(MT_Lottery, id, OvMediaTypeTable::displayName(MT_Lottery))
{
    setTypeId(OvMediaTypeTable::typeId(MT_Lottery));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_goods.png"));
    record()->width = pictureWidth;
    record()->height = pictureHeight;
    // Drawn here, never on the core's thread.
    m_picture = notInstalledPicture();
    m_rollTimer.setInterval(lotteryRollIntervalMs);
    connect(&m_rollTimer, &QTimer::timeout, this, [this] {
        ++m_counter;
        redraw();
    });
    buildMachine();
}

OvLotteryMediaItem::~OvLotteryMediaItem()
{
    // No core object may pull a picture from the engine once it is gone.
    releaseAllCores();
}

OvMediaItemBase *OvLotteryMediaItem::createFromPack(OvDataPack pack)
{
    auto *item = new OvLotteryMediaItem(pack.value(QStringLiteral("resourceid")).toString());
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
        item->setName(name, false);
    OvLotterySettings settings;
    // A draw the editor never set up keeps the pack's name.
    if (settings.readFrom(pack) && !settings.title.isEmpty())
        item->setSettings(settings);
    return item;
}

void OvLotteryMediaItem::toPack(OvDataPack pack)
{
    OvCoreImageMediaItemBase::toPack(pack);
    settings().writeTo(pack);
}

void OvLotteryMediaItem::updateFromPack(const OvDataPack &pack)
{
    const QString name = pack.value(QStringLiteral("name")).toString();
    if (!name.isEmpty() && name != this->name())
        setName(name, true);
    OvLotterySettings settings;
    if (settings.readFrom(pack) && !settings.title.isEmpty() && !(settings == this->settings()))
        setSettings(settings);
}

QImage OvLotteryMediaItem::currentImage(IOrvaneRenderObject *, bool wantPixels)
{
    if (m_delivered.exchange(true) && !wantPixels)
        return QImage();
    QMutexLocker lock(&m_pictureLock);
    return m_picture;
}

void OvLotteryMediaItem::buildMachine()
{
    m_idle = std::make_shared<State>();
    m_running = std::make_shared<State>();
    const auto toIdle = [this](const StatePtr &, const EventPtr &) { return m_idle; };
    const auto toRunning = [this](const StatePtr &, const EventPtr &) { return m_running; };
    const auto reset = [this](const StatePtr &, const EventPtr &) {
        QMutexLocker lock(&m_drawLock);
        m_winners.clear();
        m_won.clear();
        m_shown.clear();
        rebuildCandidates();
    };
    m_running->enter = [this] {
        m_counter = 0;
        m_rollTimer.start();
    };
    m_running->exit = [this] { m_rollTimer.stop(); };
    m_idle->addTransition("LotteryStartEvent", toRunning);
    m_idle->addTransition("LotteryResetEvent", StateMachine::stayTarget, reset);
    m_running->addTransition("LotteryStopEvent", toIdle, [this](const StatePtr &, const EventPtr &) { endDraw(); });
    m_running->addTransition("LotteryResetEvent", toIdle, reset);
    for (const StatePtr &state : {m_idle, m_running})
        for (const char *kind : {"LotteryChangeAwardEvent", "LotteryFinishOnceEvent", "LotteryFinishOnceEvent2"})
            state->addTransition(kind, StateMachine::stayTarget, [this](const StatePtr &, const EventPtr &) { redraw(); });
    m_machine.start([this](const StatePtr &, const EventPtr &) { return m_idle; });
}

template <class Kind>
void OvLotteryMediaItem::post()
{
    m_postedEvents.append(QString::fromLatin1(Kind(false).name()));
    m_machine.postEvent(Event::make<Kind>());
}

void OvLotteryMediaItem::rebuildCandidates()
{
    m_candidates = m_settings.personNames();
    std::shuffle(m_candidates.begin(), m_candidates.end(), drawGenerator());
}

void OvLotteryMediaItem::setSettings(const OvLotterySettings &settings)
{
    {
        QMutexLocker lock(&m_drawLock);
        m_settings = settings;
        if (m_currentAward.isEmpty() && !settings.awards.isEmpty())
            m_currentAward = settings.awards.first().first;
        // A running lottery keeps who is left, in their order.
        if (m_winners.isEmpty())
            rebuildCandidates();
    }
    setName(settings.title, true);
    redraw();
    sendLotteryMessage(awardsChanged);
}

void OvLotteryMediaItem::resetDraw()
{
    post<LotteryResetEvent>();
}

void OvLotteryMediaItem::addOne()
{
    {
        QMutexLocker lock(&m_drawLock);
        for (OvLotterySettings::Award &award : m_settings.awards)
            if (award.first == m_currentAward)
                ++award.second;
    }
    sendLotteryMessage(awardsChanged);
}

void OvLotteryMediaItem::changeAward(const QString &award)
{
    if (award == currentAward())
        return;
    {
        QMutexLocker lock(&m_drawLock);
        m_currentAward = award;
    }
    post<LotteryChangeAwardEvent>();
    post<LotteryFinishOnceEvent>();
    sendLotteryMessage(awardsChanged);
}

void OvLotteryMediaItem::pick(bool start, bool drawsWinner)
{
    m_drawsWinner = drawsWinner;
    if (start)
        post<LotteryStartEvent>();
    else
        post<LotteryStopEvent>();
}

void OvLotteryMediaItem::endDraw()
{
    if (!m_drawsWinner)
        return;   // the station that asked for the stop sends the winner
    QString winner;
    {
        QMutexLocker lock(&m_drawLock);
        if (m_candidates.isEmpty()) {
            qCInfo(lcMedia, "prize draw %s ended without a winner: no candidates left", qUtf8Printable(safeId()));
            return;
        }
        std::uniform_int_distribution<int> index(0, int(m_candidates.size()) - 1);
        winner = m_candidates.at(index(drawGenerator()));
        OvMediaCommands::instance()->lotteryFinishOnce(this, winner);
    }
}

void OvLotteryMediaItem::giveUp(const QString &name)
{
    {
        QMutexLocker lock(&m_drawLock);
        for (OvLotteryWinner &winner : m_winners) {
            if (winner.name != name)
                continue;
            winner.givenUp = true;
            m_won[winner.award].removeOne(name);
        }
    }
    post<LotteryFinishOnceEvent>();
    post<LotteryFinishOnceEvent2>();
    sendLotteryMessage(winnersChanged);
}

void OvLotteryMediaItem::finishOnce(const QString &name)
{
    QMutexLocker lock(&m_drawLock);
    m_shown = name;
    m_winners.append(OvLotteryWinner{name, m_currentAward, false});
    m_won[m_currentAward].append(name);
    m_candidates.removeOne(name);
    sendLotteryMessage(winnersChanged);
    post<LotteryFinishOnceEvent>();
    post<LotteryFinishOnceEvent2>();
}

OvLotteryMediaItem::ToggleResult OvLotteryMediaItem::toggleDraw()
{
    const bool running = isDrawing();
    if (!running) {
        QMutexLocker lock(&m_drawLock);
        if (m_candidates.isEmpty())
            return NoCandidates;
        if (m_won.value(m_currentAward).size() >= m_settings.prizesOf(m_currentAward))
            return AwardFull;
    }
    OvMediaCommands::instance()->lotteryPick(this, !running);
    return Toggled;
}

OvLotterySettings OvLotteryMediaItem::settings() const
{
    QMutexLocker lock(&m_drawLock);
    return m_settings;
}

QString OvLotteryMediaItem::currentAward() const
{
    QMutexLocker lock(&m_drawLock);
    return m_currentAward;
}

QStringList OvLotteryMediaItem::candidates() const
{
    QMutexLocker lock(&m_drawLock);
    return m_candidates;
}

QVector<OvLotteryWinner> OvLotteryMediaItem::winners() const
{
    QMutexLocker lock(&m_drawLock);
    return m_winners;
}

QStringList OvLotteryMediaItem::wonUnder(const QString &award) const
{
    QMutexLocker lock(&m_drawLock);
    return m_won.value(award);
}

bool OvLotteryMediaItem::isDrawing() const
{
    return m_machine.currentState() == m_running;
}

QString OvLotteryMediaItem::shownWinner() const
{
    QMutexLocker lock(&m_drawLock);
    return m_shown;
}

void OvLotteryMediaItem::redraw()
{
    QString title, award, name;
    {
        QMutexLocker lock(&m_drawLock);
        title = m_settings.title;
        award = m_currentAward;
        const bool rolling = m_rollTimer.isActive() && !m_candidates.isEmpty();
        name = rolling ? m_candidates.at(m_counter % m_candidates.size()) : m_shown;
    }
    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(72);
    painter.setFont(font);
    painter.drawText(QRect(0, 80, pictureWidth, 120), Qt::AlignCenter, title);
    font.setPixelSize(56);
    painter.setFont(font);
    painter.drawText(QRect(0, 260, pictureWidth, 100), Qt::AlignCenter, award);
    font.setPixelSize(140);
    painter.setFont(font);
    painter.drawText(QRect(0, 420, pictureWidth, 300), Qt::AlignCenter, name);
    painter.end();
    QMutexLocker lock(&m_pictureLock);
    m_picture = picture;
    m_delivered = false;
}
