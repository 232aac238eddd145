// The draw's state machine: a top state with three regions, one per display
// channel. The draw region rolls the photos and stops on a winner; the two
// result regions switch their channel between a still and a scrolling
// layout as the winner lists outgrow the picture.
#include "media/OvLotteryMediaItem.h"

#include "media/OvMediaCommands.h"
#include "media/OvMediaLog.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QTimer>
#include <QVariantAnimation>

#include <random>

namespace {

// Roll units per pool entry, and how far a speed-up or slow-down rolls.
constexpr int cellUnits = 30;
constexpr int rollSpan = 540;
constexpr int animationMs = 10;
constexpr int rollTickMs = 30;
constexpr double rollStep = 16.2;

bool englishLook()
{
    static const bool english = [] {
        OvConfiger *config = OvConfiger::instance();
        return config && config->stringValue(QStringLiteral("Language")) == QLatin1String("en");
    }();
    return english;
}

} // namespace

void OvLotteryMediaItem::buildMachine()
{
    m_machine.start([this](const StatePtr &, const EventPtr &) { return lotteryState(); });
}

StatePtr OvLotteryMediaItem::lotteryState()
{
    auto state = std::make_shared<State>();
    state->addTransition(
        "LotteryResetEvent", [this](const StatePtr &, const EventPtr &) { return lotteryState(); },
        [this](const StatePtr &, const EventPtr &event) { resetDrawData(event); });
    state->addRegion([this](const StatePtr &, const EventPtr &) { return drawRegionState(); });
    state->addRegion([this](const StatePtr &, const EventPtr &) { return resultState(1, false); });
    state->addRegion([this](const StatePtr &, const EventPtr &) { return resultState(2, false); });
    return state;
}

StatePtr OvLotteryMediaItem::drawRegionState()
{
    auto state = std::make_shared<State>();
    state->enter = [this] {
        QMutexLocker lock(&m_mutex);
        m_channels[0].renderer = idleRenderer();
        m_shownWinner.clear();
    };
    state->addTransition("LotteryChangeAwardEvent",
                         [this](const StatePtr &, const EventPtr &) { return drawRegionState(); });
    state->addRegion([this](const StatePtr &, const EventPtr &) { return idleState(); });
    return state;
}

StatePtr OvLotteryMediaItem::idleState()
{
    auto state = std::make_shared<State>();
    state->enter = [this] { enterDrawState(0); };
    state->addTransition("LotteryStartEvent", [this](const StatePtr &, const EventPtr &) { return drawingState(); });
    return state;
}

StatePtr OvLotteryMediaItem::drawingState()
{
    auto state = std::make_shared<State>();
    state->enter = [this] {
        QMutexLocker lock(&m_mutex);
        m_channels[0].renderer = rollingRenderer();
        m_shownWinner.clear();
    };
    state->addTransition(
        "LotteryEndEvent", [this](const StatePtr &, const EventPtr &) { return idleState(); },
        [this](const StatePtr &, const EventPtr &) { chooseWinner(); });
    state->addRegion([this](const StatePtr &, const EventPtr &) { return speedUpState(); });
    return state;
}

StatePtr OvLotteryMediaItem::speedUpState()
{
    auto state = std::make_shared<State>();
    state->enter = [this] {
        enterDrawState(1);
        m_animation = startAnimation(int(position()) + rollSpan, QEasingCurve::InQuad, "up");
    };
    state->exit = [this] { stopAnimation(); };
    state->addTransition("LotteryUpEndEvent", [this](const StatePtr &, const EventPtr &) { return rollingState(); });
    return state;
}

StatePtr OvLotteryMediaItem::rollingState()
{
    auto state = std::make_shared<State>();
    state->enter = [this] {
        enterDrawState(2);
        m_rollTimer = new QTimer(this);
        m_rollTimer->setInterval(rollTickMs);
        connect(m_rollTimer, &QTimer::timeout, this, [this] { setPosition(int(position() + rollStep)); });
        m_rollTimer->start();
    };
    state->exit = [this] {
        if (m_rollTimer) {
            m_rollTimer->stop();
            m_rollTimer->deleteLater();
        }
    };
    state->addTransition("LotteryStopEvent", [this](const StatePtr &, const EventPtr &) { return slowDownState(); });
    return state;
}

StatePtr OvLotteryMediaItem::slowDownState()
{
    auto state = std::make_shared<State>();
    state->enter = [this] {
        enterDrawState(3);
        m_animation = startAnimation(slowDownTarget(), QEasingCurve::OutQuad, "end");
    };
    state->exit = [this] { stopAnimation(); };
    return state;
}

StatePtr OvLotteryMediaItem::resultState(int channel, bool scrolling)
{
    auto state = std::make_shared<State>();
    state->enter = [this, channel, scrolling] {
        QMutexLocker lock(&m_mutex);
        if (scrolling)
            m_scrollClock[channel].start();
        m_channels[channel].renderer = resultRenderer(channel, scrolling);
    };
    const char *kind = channel == 1 ? "LotteryFinishOnceEvent" : "LotteryFinishOnceEvent2";
    state->addTransition(kind, [this, channel, scrolling](const StatePtr &, const EventPtr &) -> StatePtr {
        if (resultTaller(channel) == scrolling)
            return nullptr;
        return resultState(channel, !scrolling);
    });
    return state;
}

void OvLotteryMediaItem::enterDrawState(int state)
{
    {
        QMutexLocker lock(&m_mutex);
        m_state = state;
    }
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendPointer(this, stateChanged, std::shared_ptr<void>(this, [](void *) {}), true);
}

QVariantAnimation *OvLotteryMediaItem::startAnimation(int to, int curve, const char *endEvent)
{
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(position());
    animation->setEndValue(double(to));
    animation->setEasingCurve(QEasingCurve::Type(curve));
    animation->setDuration(animationMs);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setPosition(int(value.toDouble())); });
    const bool up = qstrcmp(endEvent, "up") == 0;
    connect(animation, &QVariantAnimation::finished, this, [this, up] {
        if (up)
            post<LotteryUpEndEvent>();
        else
            post<LotteryEndEvent>();
    });
    animation->start();
    return animation;
}

void OvLotteryMediaItem::stopAnimation()
{
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
    }
}

void OvLotteryMediaItem::setPosition(int value)
{
    QMutexLocker lock(&m_mutex);
    const int span = int(m_data.pool.size()) * cellUnits;
    m_position = value;
    if (span > 0)
        while (m_position >= span)
            m_position -= span;
}

// The middle of the cell 18 entries ahead; on the station that chooses, the
// cell of a participant chosen from the system's random source, at least as
// far ahead.
int OvLotteryMediaItem::slowDownTarget()
{
    QMutexLocker lock(&m_mutex);
    const int nearest = (int(m_position + rollSpan) / cellUnits) * cellUnits + cellUnits / 2;
    const int size = int(m_data.pool.size());
    if (!m_drawsWinner || size == 0)
        return nearest;
    std::random_device source;
    const int chosen = std::uniform_int_distribution<int>(0, size - 1)(source);
    const int cell = nearest / cellUnits;
    const int ahead = ((chosen - cell) % size + size) % size;
    return (cell + ahead) * cellUnits + cellUnits / 2;
}

void OvLotteryMediaItem::chooseWinner()
{
    QString winner;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_drawsWinner)
            return;   // the station that asked for the stop sends the winner
        m_drawsWinner = false;
        if (m_data.pool.isEmpty()) {
            qCInfo(lcMedia, "prize draw %s ended without a winner: the pool is empty", qUtf8Printable(safeId()));
            return;
        }
        winner = m_data.pool.at((int(m_position) / cellUnits) % m_data.pool.size());
    }
    OvMediaCommands::instance()->lotteryFinishOnce(this, winner);
}

void OvLotteryMediaItem::resetDrawData(const EventPtr &event)
{
    QVector<QString> order;
    if (event && event->data.has_value())
        if (const auto *carried = std::any_cast<QVector<QString>>(&event->data))
            order = *carried;
    {
        QMutexLocker lock(&m_mutex);
        m_data.records.clear();
        m_data.winners.clear();
        takePool(order);
        m_drawsWinner = false;
    }
    sendBus(recordsChanged);
}

QVector<OvLotteryPainter::Block> OvLotteryMediaItem::blocksOf(int channel) const
{
    QMutexLocker lock(&m_mutex);
    QVector<OvLotteryPainter::Block> blocks;
    if (channel == 1) {
        blocks.append({m_data.currentPrize, m_data.winners.value(m_data.currentPrize)});
        return blocks;
    }
    for (const st_LotterySetting::Prize &prize : m_data.setting.prizes)
        blocks.append({prize.name, m_data.winners.value(prize.name)});
    return blocks;
}

bool OvLotteryMediaItem::resultTaller(int channel) const
{
    QMutexLocker lock(&m_mutex);
    const QSize size = m_channels[channel].size;
    return OvLotteryPainter::blocksHeight(blocksOf(channel), size.width()) > size.height();
}

OvLotteryMediaItem::Renderer OvLotteryMediaItem::resultRenderer(int channel, bool scrolling)
{
    return [this, channel, scrolling](QImage &picture) {
        const QVector<OvLotteryPainter::Block> blocks = blocksOf(channel);
        int offset = 0;
        if (scrolling)
            offset = OvLotteryPainter::scrollOffset(picture.height(), m_scrollClock[channel].elapsed(),
                                                    OvLotteryPainter::blocksHeight(blocks, picture.width()));
        OvLotteryPainter::drawResult(picture, blocks, offset);
    };
}

OvLotteryMediaItem::Renderer OvLotteryMediaItem::winnerRenderer(const QString &fileName)
{
    return [this, fileName](QImage &picture) {
        OvLotteryPainter::drawWinner(picture, m_data.setting.persons.find(fileName), m_photoSize);
    };
}

OvLotteryMediaItem::Renderer OvLotteryMediaItem::idleRenderer()
{
    return [](QImage &picture) { OvLotteryPainter::drawIdle(picture, englishLook()); };
}

OvLotteryMediaItem::Renderer OvLotteryMediaItem::rollingRenderer()
{
    return [this](QImage &picture) {
        if (m_data.pool.isEmpty())
            return;
        const QString &name = m_data.pool.at((int(m_position) / cellUnits) % m_data.pool.size());
        OvLotteryPainter::drawWinner(picture, m_data.setting.persons.find(name), m_photoSize);
    };
}
