#pragma once
// The prize-draw item: a library entry of its own kind that program files
// show in one of three display modes (0 the draw: photos rolling, then the
// winner; 1 the current prize's winners; 2 every prize's winners). Each mode
// has one core object, shared by the program files showing it, and its own
// channel: a renderer chosen by the draw's state machine draws the mode's
// picture on every request of the core.
//
// The draw: the pool holds the participants not drawn yet, in roll order; a
// draw speeds the roll up, rolls, and slows down onto a cell when stopped.
// Only the station where the stop was asked chooses the winner (from the
// system's random source, by choosing the cell the roll stops on) and sends
// it on as a command, so every station records the same one. The pool order
// is shuffled once where a setting or reset is made and travels with it, so
// every station rolls the same photos.
//
// Threads: the operations run on the main thread; the core asks for
// pictures on its own threads. Every change of the draw data and every
// renderer takes the item's recursive mutex. Each channel draws into one of
// two pictures in turn, and the one handed to a core is not drawn into again
// until that core asked for the next one. The size of a channel follows the
// shown size of its program files; that update runs on the main thread's
// invoker.
#include "media/OvCoreImageMediaItemBase.h"
#include "media/OvLotteryDrawData.h"
#include "media/OvLotteryPainter.h"

#include "statemachine/StateMachine.h"

#include <QElapsedTimer>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QRecursiveMutex>

#include <array>
#include <functional>

class QTimer;
class QVariantAnimation;

OV_DECLARE_EVENT(LotteryStartEvent)
OV_DECLARE_EVENT(LotteryStopEvent)
OV_DECLARE_EVENT(LotteryUpEndEvent)
OV_DECLARE_EVENT(LotteryEndEvent)
OV_DECLARE_EVENT(LotteryResetEvent)
OV_DECLARE_EVENT(LotteryChangeAwardEvent)
OV_DECLARE_EVENT(LotteryFinishOnceEvent)
OV_DECLARE_EVENT(LotteryFinishOnceEvent2)

class OvLotteryMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int pictureWidth = 960;
    static constexpr int pictureHeight = 600;
    static constexpr int channelCount = 3;
    // Bus messages: the draw state changed (posted, the item as payload),
    // the prizes or the current prize changed, the records changed.
    static constexpr int stateChanged = 1622;
    static constexpr int prizesChanged = 1623;
    static constexpr int recordsChanged = 1625;
    static constexpr int projectSaving = 1629;
    static constexpr int projectLoaded = 1630;
    // What pick answers besides starting or stopping.
    enum PickResult { PickRan = -2, PoolEmpty = 4, NoPlaceLeft = 5 };
    // A new item (the add command) draws with the default setting; one made
    // from its library pack waits for its draw data from the project.
    enum class Origin { New, Pack };
    using Renderer = std::function<void(QImage &picture)>;

    explicit OvLotteryMediaItem(const QString &id, Origin origin = Origin::New);
    ~OvLotteryMediaItem() override;

    // Reads "resourceid", "name" and a setting saved by earlier versions.
    static OvMediaItemBase *createFromPack(OvDataPack pack);
    void updateFromPack(const OvDataPack &pack) override;

    // One core object per display mode, for lottery program files only.
    IOrvaneRenderObject *createCoreFor(OvCoreMediaUser *user, int previewMode) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;
    IOrvaneRenderObject *coreOfMode(int mode) const;
    // The mode's picture drawn now, as a frame request of its core draws
    // it (the core's threads; any thread).
    QImage drawChannel(int mode);
    QSize channelSize(int channel) const;
    // Main thread: the size update's last step.
    void setChannelSize(int channel, QSize size);
    void setChannelRenderer(int channel, Renderer renderer);

    // Queries: copies, never the item's own data.
    st_LotterySetting setting(bool countCurrent) const;
    QVector<st_LotteryRecord> records(bool includeGivenUp) const;
    QString currentPrize() const;
    int currentPrizeIndex() const;
    int state() const;
    bool hasParticipants() const;
    bool hasPlacesLeft() const;
    bool isStarted() const;
    QVector<QString> pool() const;
    QMap<QString, QStringList> winners() const;
    double position() const;
    OvLotteryDrawData drawData() const;
    // The winner channel 0 shows; empty while it shows the idle picture or
    // the roll.
    QString shownWinner() const;

    // Operations (the lottery commands' redo steps and the panel's pick).
    int pick();
    // `drawsWinner`: this station asked for the stop, so it chooses.
    void startOrStop(bool start, bool drawsWinner);
    void finishOnce(const QString &fileName);
    void giveUp(const QString &fileName);
    void addPlace();
    // False (nothing changed) for a prize the setting does not have.
    bool changePrize(const QString &name);
    // `poolOrder`: the participants in the roll order made where the reset
    // was asked; a list that is not an order of the participants is
    // replaced by a fresh shuffle.
    void reset(const QVector<QString> &poolOrder = {});
    void applySetting(const st_LotterySetting &setting, const QVector<QString> &poolOrder = {});
    // The participants' file names in a random order, from the system's
    // random source.
    static QVector<QString> shuffledPool(const st_LotterySetting &setting);

    void setPosition(int value);

protected:
    void customEvent(QEvent *event) override;

private:
    struct Channel
    {
        std::array<QImage, 2> pictures;
        int next = 0;
        Renderer renderer;
        QSize size{pictureWidth, pictureHeight};
        QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    };

    // The state machine (OvLotteryMediaItemMachine.cpp).
    void buildMachine();
    StatePtr lotteryState();
    StatePtr drawRegionState();
    StatePtr idleState();
    StatePtr drawingState();
    StatePtr speedUpState();
    StatePtr rollingState();
    StatePtr slowDownState();
    StatePtr resultState(int channel, bool scrolling);
    template <class Kind>
    void post()
    {
        m_machine.postEvent(Event::make<Kind>());
    }
    void enterDrawState(int state);
    QVariantAnimation *startAnimation(int to, int curve, const char *endEvent);
    void stopAnimation();
    int slowDownTarget();
    void chooseWinner();
    void resetDrawData(const EventPtr &event);
    bool resultTaller(int channel) const;
    Renderer resultRenderer(int channel, bool scrolling);
    Renderer winnerRenderer(const QString &fileName);
    Renderer idleRenderer();
    Renderer rollingRenderer();
    QVector<OvLotteryPainter::Block> blocksOf(int channel) const;

    // Pictures (OvLotteryMediaItemPictures.cpp).
    int modeOfCore(IOrvaneRenderObject *core) const;
    void queueSizeUpdate(IOrvaneRenderObject *core, int mode);
    void applySizeUpdate(IOrvaneRenderObject *core, int mode);
    void forgetCore(IOrvaneRenderObject *core);

    void startNewDraw();
    void takeLegacySetting(const OvDataPack &pack);
    void saveDrawData(QVariantMap *map) const;
    void loadDrawData(const QVariantMap *map);
    void takePool(const QVector<QString> &poolOrder);
    void sendBus(int id) const;
    int placesOf(int prizeIndex) const;

    mutable QRecursiveMutex m_mutex;
    OvLotteryDrawData m_data;
    int m_state = 0;
    double m_position = 15.0;
    QSize m_photoSize;
    QString m_shownWinner;
    bool m_drawsWinner = false;
    std::array<Channel, channelCount> m_channels;
    std::array<QElapsedTimer, channelCount> m_scrollClock;

    mutable QMutex m_coresLock;
    QMap<int, IOrvaneRenderObject *> m_modeCores;

    StateMachine m_machine;
    QPointer<QVariantAnimation> m_animation;
    QPointer<QTimer> m_rollTimer;
};
