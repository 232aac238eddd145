#pragma once
// Makes the show follow an outside clock. It keeps the project's time-code
// sequences and the one in use, and receives every incoming time code (LTC
// from the audio input, MIDI time code from the MIDI input): it shows the
// time with the operator's offset, opens an entry's pre-plan on the real
// stage when the time code reaches the entry's moment, seeks into the entry
// that covers the time after a jump, and plays and pauses the output stages
// as the outside clock starts and stops. The time-code panel, when the
// station has one, mirrors the list and the sequence in use.
//
// The sequence in use follows its sequence: removing an earlier one moves
// the index with it, removing it clears it, so time code never opens
// another sequence's pre-plans.
//
// One object for the process, on the main thread (provider slot 32).
#include "commands/OvTimecodePanelHooks.h"
#include "commands/TCPacket.h"
#include "commands/TimeCodePreplansOrder__.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <optional>

class OvProgramItem;

class OvTimeCodeManager : public QObject
{
    Q_OBJECT
public:
    // Kinds of the MIDI time-code actions and of the LTC actions.
    enum MtcKind { MtcQuarterFrame = 0, MtcFrame = 1, MtcLocate = 2, MtcStart = 3, MtcContinue = 4, MtcStop = 5 };
    enum LtcKind { LtcFrame = 0, LtcStarted = 1, LtcLost = 2 };
    // Sources of timeCodeStringChanged.
    enum Source { MtcSource = 0, LtcSource = 1 };
    // More frames than this between two time codes is a jump.
    static constexpr int jumpFrames = 4;
    static constexpr int locateWaitMs = 200;
    // How long a seek waits for the opening it seeks into.
    static constexpr int pendingSeekMs = 20000;

    OvTimeCodeManager();
    static OvTimeCodeManager *instance();

    const QVector<TimeCodePreplansOrder__> &orders() const { return m_orders; }
    // A copy; an empty sequence (and a debug line) out of range.
    TimeCodePreplansOrder__ timeCodePreplansOrder(int index) const;
    // "预案序列N" with the first N from 1 no sequence is named.
    QString newOrderName() const;
    int orderInUse() const { return m_inUse; }
    QString currentPreplan() const { return m_currentPreplan; }
    // Only compared, never dereferenced: a program may be gone since.
    const QSet<const OvProgramItem *> &currentPrograms() const { return m_currentPrograms; }
    // True while the real stage shows programs and each of them was there
    // when the current pre-plan was noted: a time-code jump may then seek
    // inside them instead of opening the pre-plan again.
    bool realStageShowsCurrentPrograms() const;
    TCPacket lastLtcTime() const { return m_lastLtcTime; }
    TCPacket lastMtcTime() const { return m_lastMtcTime; }
    TCPacket mtcLocateTime() const { return m_mtcLocateTime; }
    const QTimer &seekTimer() const { return m_seekTimer; }
    // The opening a seek waits for, or empty.
    QString pendingSeekOpening() const { return m_pendingSeek ? m_pendingSeek->opening : QString(); }

    // The panel (not owned), or null.
    OvTimecodePanelHooks *panel() const { return m_panel; }
    void setPanel(OvTimecodePanelHooks *panel) { m_panel = panel; }

    // A copy at the end; the panel adds its page.
    void appendOrder(const TimeCodePreplansOrder__ &order);
    // False (with a debug line) for a position out of range.
    bool removeOrder(int position);
    // Name, GUID and entries; false for a position out of range.
    bool replaceOrder(int position, const TimeCodePreplansOrder__ &order);
    // Any position out of range counts as -1; leaving an order clears the
    // highlight of its entries.
    void setOrderInUse(int position);
    // In the order in use, the first entry of the pre-plan is announced; a
    // pre-plan of the library becomes the current time-code pre-plan, with
    // the programs now on the real stage.
    void setCurrentPreplan(const QString &prePlanGuid);
    // Empties the list (a project closes).
    void clear();

    // The project's "TimeCode" part: one "PrePlansOrder" child per order and
    // the run-time value naming the order in use.
    OvDataPack toPack() const;
    // Replaces the list (orders sorted by moment, a missing GUID made); a
    // pack of another name only clears it. The panel rebuilds its pages on
    // ordersLoaded.
    void loadPack(const OvDataPack &pack);
    // Saves this manager's orders with the project once it took or changed
    // them; until then the part is saved as it was loaded.
    static void installProjectPart();

    // The time codes the control-action invoker hands on: message kind,
    // frame-rate code, hour, minute, second, frame. Nothing happens while no
    // project is open.
    void onMtcTimeCode(int msgType, int fpsType, uchar hour, uchar min, uchar sec, uchar frame);
    void onLtcTimeCode(int msgType, int fpsType, uchar hour, uchar min, uchar sec, uchar frame);

    // Opens the pre-plan on the real stage as a time-code opening, unless
    // the station may not switch (a backup or display station, a slave with
    // a related master) or a switch runs.
    void invokePreplan(const QString &prePlanGuid, const QString &newGuid);
    // Seeks inside the programs the pre-plan left on the real stage, or
    // opens it anew and seeks the new opening.
    void seekPreplan(const QString &prePlanGuid, qint64 positionMs);
    void playCurrentPreplan();
    void stopCurrentPreplan();

    // The offsets in milliseconds, whether stored as int or float.
    static int ltcOffset();
    static int mtcOffset();

signals:
    void ordersLoaded();
    void timeCodePreplansCleared();
    void usefulItemIndexChanged(int position);
    void currentTimeCodePreplanChanged(int order, int entry);
    // The time as the panel shows it; source MtcSource or LtcSource.
    void timeCodeStringChanged(int source, const QString &text);

private:
    void noteCurrentPreplan(const QString &prePlanGuid);
    void setInUseByGuid(const QString &guid);
    void followRemovedOrder(int position);
    bool hasOrderInUse() const { return m_inUse >= 0 && m_inUse < m_orders.size(); }
    bool stationMaySwitch() const;
    void triggerAt(const TCPacket &time, int offsetMs);
    void seekTo(const TCPacket &time, int offsetMs, bool thenPlay);
    void onSeekTimer();
    void seekOpenedCopy();
    void onDisplayTimer();

    QVector<TimeCodePreplansOrder__> m_orders;
    int m_inUse = -1;
    QString m_currentPreplan;
    QSet<const OvProgramItem *> m_currentPrograms;
    OvTimecodePanelHooks *m_panel = nullptr;
    bool m_holdsProject = false;
    TCPacket m_lastMtcTime;
    TCPacket m_mtcLocateTime;
    TCPacket m_lastLtcTime;
    QTimer m_seekTimer;
    QTimer m_displayTimer;
    struct PendingSeek
    {
        QString opening;
        qint64 positionMs = 0;
        QElapsedTimer since;
    };
    std::optional<PendingSeek> m_pendingSeek;
};
