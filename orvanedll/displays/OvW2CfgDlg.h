#pragma once
// The page on which the operator sees the W2 units the serial register
// knows: built-in units with their output switch, external units with
// their resolution. Every change is sent to the unit at once; a row follows
// only what the unit reports back, so the page keeps nothing and returns
// nothing.
#include "dialogs/OvDialogContentBase.h"

#include <functional>

class QLabel;
class QTabBar;
class QTableWidget;
class QTableWidgetItem;

class OvW2CfgDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvW2CfgDlg(QWidget *parent = nullptr);
    ~OvW2CfgDlg() override;

    // Rescans the serial ports, so that units on newly attached ports are
    // found; the COM device manager installs it. Run when the page opens
    // and when it closes.
    static inline std::function<void()> rescanSerialPorts;

    QTabBar *tabBar() const { return m_tabBar; }
    QTableWidget *table() const { return m_table; }
    QLabel *notify() const { return m_notify; }
    // The data role under which a row's first cell keeps its unit's id.
    static constexpr int devIdRole = Qt::UserRole;

protected slots:
    void currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void currentW2TypeChanged(int index);
    void W2DevsChanged(bool inside);
    void W2DevResolutionRatioChanged(bool inside, const QString &devId);
    void insideW2DevOnOff(const QString &devid, bool isOn);
    void W2DevResolutionRatio(const QString &devid, int index);

private:
    void buildWidgets();
    void styleTable();
    void resetTable(bool inside);
    void buildInsideTable();
    void buildOutsideTable();
    void refreshInsideRow(const QString &devId);
    void refreshOutsideRow(const QString &devId);
    QList<int> rowsOf(const QString &devId) const;

    QTabBar *m_tabBar = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_notify = nullptr;
};
