#pragma once
// The project's time-code orders: the list, the order in use (-1 for none)
// and the pre-plan of it that time code opened last. The time-code panel,
// when the station has one, mirrors the list and the order in use. The
// external-control subsystem's manager takes this one's place once built.
#include "commands/OvTimecodeWidget.h"
#include "commands/TimeCodePreplansOrder__.h"

#include <QObject>
#include <QVector>

class OvTimeCodeManager : public QObject
{
    Q_OBJECT
public:
    static OvTimeCodeManager *instance();

    const QVector<TimeCodePreplansOrder__> &orders() const { return m_orders; }
    int orderInUse() const { return m_inUse; }
    QString currentPreplan() const { return m_currentPreplan; }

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
    // pre-plan of the library becomes the current time-code pre-plan.
    void setCurrentPreplan(const QString &prePlanGuid);
    // Empties the list (a project closes).
    void clear();

signals:
    void usefulItemIndexChanged(int position);
    void currentTimeCodePreplanChanged(int order, int entry);

private:
    QVector<TimeCodePreplansOrder__> m_orders;
    int m_inUse = -1;
    QString m_currentPreplan;
    OvTimecodeWidget *m_panel = nullptr;
};
