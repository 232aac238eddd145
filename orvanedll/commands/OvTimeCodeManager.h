#pragma once
// The project's time-code orders: the list, the order in use (-1 for none),
// the pre-plan of it that time code opened last and the programs the real
// stage showed at that moment. The time-code panel,
// when the station has one, mirrors the list and the order in use. The
// external-control subsystem's manager takes this one's place once built.
#include "commands/OvTimecodeWidget.h"
#include "commands/TimeCodePreplansOrder__.h"

#include <QObject>
#include <QSet>
#include <QVector>

class OvProgramItem;

class OvTimeCodeManager : public QObject
{
    Q_OBJECT
public:
    static OvTimeCodeManager *instance();

    const QVector<TimeCodePreplansOrder__> &orders() const { return m_orders; }
    int orderInUse() const { return m_inUse; }
    QString currentPreplan() const { return m_currentPreplan; }
    // Only compared, never dereferenced: a program may be gone since.
    const QSet<const OvProgramItem *> &currentPrograms() const { return m_currentPrograms; }
    // True while the real stage shows programs and each of them was there
    // when the current pre-plan was noted: a time-code jump may then seek
    // inside them instead of opening the pre-plan again.
    bool realStageShowsCurrentPrograms() const;

    // The panel (not owned), or null.
    OvTimecodeWidget *panel() const { return m_panel; }
    void setPanel(OvTimecodeWidget *panel) { m_panel = panel; }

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

    // The time codes the control-action invoker hands on (MIDI time code
    // and LTC): message kind, frame-rate type, hour, minute, second, frame.
    // Logged until time code opens and seeks pre-plans.
    void onMtcTimeCode(int msgType, int fpsType, uchar hour, uchar min, uchar sec, uchar frame);
    void onLtcTimeCode(int msgType, int fpsType, uchar hour, uchar min, uchar sec, uchar frame);

signals:
    void ordersLoaded();
    void usefulItemIndexChanged(int position);
    void currentTimeCodePreplanChanged(int order, int entry);

private:
    void noteCurrentPreplan(const QString &prePlanGuid);
    void setInUseByGuid(const QString &guid);

    QVector<TimeCodePreplansOrder__> m_orders;
    int m_inUse = -1;
    QString m_currentPreplan;
    QSet<const OvProgramItem *> m_currentPrograms;
    OvTimecodeWidget *m_panel = nullptr;
    bool m_holdsProject = false;
};
