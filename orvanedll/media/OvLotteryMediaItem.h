#pragma once
// The prize-draw item: a library entry of its own kind that program files
// show, and the draw it runs. Its settings (title, persons, awards) come from
// the prize-draw editor; until it has settings the item shows one picture
// saying the editor is missing.
//
// The draw: the candidates are the persons not drawn yet, in a shuffled
// order; a draw starts and stops through the state machine's events, and
// only the station where the stop was asked for draws the winner (from
// std::random_device) and sends the name on, so every station shows the
// same one. A draw without candidates ends with no winner. The draw data is
// guarded by a recursive lock: the winner is recorded while it is held.
#include "media/OvCoreImageMediaItemBase.h"
#include "media/OvLotterySettings.h"

#include "statemachine/StateMachine.h"

#include <QMap>
#include <QRecursiveMutex>
#include <QTimer>

OV_DECLARE_EVENT(LotteryStartEvent)
OV_DECLARE_EVENT(LotteryStopEvent)
OV_DECLARE_EVENT(LotteryResetEvent)
OV_DECLARE_EVENT(LotteryChangeAwardEvent)
OV_DECLARE_EVENT(LotteryFinishOnceEvent)
OV_DECLARE_EVENT(LotteryFinishOnceEvent2)

class OvLotteryMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int pictureWidth = 1920;
    static constexpr int pictureHeight = 1080;
    // Bus messages: the awards, and the winners, changed.
    static constexpr int awardsChanged = 1623;
    static constexpr int winnersChanged = 1625;
    // What the draw toggle answers.
    enum ToggleResult { Toggled = 0, NoCandidates = 4, AwardFull = 5 };

    explicit OvLotteryMediaItem(const QString &id);
    ~OvLotteryMediaItem() override;

    // Reads "resourceid", "name" and the draw's settings.
    static OvMediaItemBase *createFromPack(OvDataPack pack);

    // Also saves and reads the draw's settings (not who has won).
    void toPack(OvDataPack pack) override;
    void updateFromPack(const OvDataPack &pack) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;
    bool hasAlpha() const override { return false; }

    // The draw's operations, as its commands call them.
    void setSettings(const OvLotterySettings &settings);
    void resetDraw();
    void addOne();
    void changeAward(const QString &award);
    // `drawsWinner`: this station asked for the stop, so it draws.
    void pick(bool start, bool drawsWinner);
    void giveUp(const QString &name);
    void finishOnce(const QString &name);
    // Starts the draw when idle, stops it when running (through the
    // commands); refused without candidates or with the award's prizes won.
    ToggleResult toggleDraw();

    OvLotterySettings settings() const;
    QString currentAward() const;
    QStringList candidates() const;
    QVector<OvLotteryWinner> winners() const;
    QStringList wonUnder(const QString &award) const;
    bool isDrawing() const;
    // The winner the picture shows; empty before the first.
    QString shownWinner() const;
    // The names of the events posted to the state machine, in order.
    QStringList postedEvents() const { return m_postedEvents; }

private:
    void buildMachine();
    template <class Kind>
    void post();
    void rebuildCandidates();
    void endDraw();
    void redraw();

    QImage m_picture;
    mutable QMutex m_pictureLock; // the core's thread reads the picture
    std::atomic<bool> m_delivered{false};

    mutable QRecursiveMutex m_drawLock;
    OvLotterySettings m_settings;
    QString m_currentAward;
    QStringList m_candidates;
    QVector<OvLotteryWinner> m_winners;
    QMap<QString, QStringList> m_won;
    QString m_shown;
    bool m_drawsWinner = false;
    int m_counter = 0;
    QTimer m_rollTimer;

    StateMachine m_machine;
    StatePtr m_idle;
    StatePtr m_running;
    QStringList m_postedEvents;
};
