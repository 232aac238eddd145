#pragma once
// The body of the dialogs that pick other stations of the station network:
// the stations known for one role mask (1 control end, 2 master, 4 backup,
// 8 slave, 16 display) in a six-column table with address, name, version,
// live state and access password. Mask 8 checks any number of rows (the
// slaves of a master), the other masks choose the current row. The table
// changes only when it is refreshed; an edited password rebuilds it.
//
// "显示访问密码" shows in clear only the password of the current row, one
// cell at a time; the passwords stay in this machine's sealed store and
// never reach a log.
#include "dialogs/OvDialogContentBase.h"

#include <QSharedPointer>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QTableWidget;
class OvNetData;
class OvStatusItemData;
class OvDeviceSelectionWidget_Password;
namespace OvUILIB {
class OvToolButton;
}

class OvDeviceSelectionWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    using Filter = std::function<bool(const QString &nodeName)>;
    enum Column { IdColumn, AddressColumn, NameColumn, VersionColumn, StateColumn, PasswordColumn };

    OvDeviceSelectionWidget(int roleMask, bool markStored, QWidget *parent = nullptr);
    ~OvDeviceSelectionWidget() override;

    // Replaces the exclusion filter (true: the node is not listed).
    void setFilter(const Filter &filter) { exclude = filter; }
    // Appends the rows of the known stations; the caller starts from an
    // empty table.
    void refreshDeviceList();
    QString currentDeviceId() const;
    QStringList checkedNames() const;
    // Appends the checked ids to the QStringList `out` points to.
    void getParam(void *out) override;

    int rowCount() const;
    void selectAll();
    void deselectAll();
    void updateSelectAllText();

    // The state text of the first condition a status item misses, "空闲"
    // when it misses none.
    static QString statusText(const OvStatusItemData &item);
    // The stand-alone slave dialog: stores the checked stations as the peers
    // of the mask and posts bus message 2401 on OK.
    static QStringList selectDevices(int roleMask, const QString &title);

    QTableWidget *table() const { return tableWidget; }
    QCheckBox *selectAllBox() const { return checkBox; }
    QCheckBox *showPasswordBox() const { return chbShowPwd; }
    OvUILIB::OvToolButton *refreshButton() const { return btnRefresh; }
    // The row whose password is in clear; -1 for none.
    int revealedRow() const { return revealed; }

public Q_SLOTS:
    void checkBoxStateChanged();

private:
    void buildForm();
    void connectForm();
    bool addDeviceRow(const QString &name, const OvNetData &node);
    void fillRow(int row, const QString &name, const OvNetData &node, const OvStatusItemData &status);
    int findRow(const QString &name) const;
    QSharedPointer<OvStatusItemData> statusItemOf(const QString &name) const;
    void updateRowState(const QString &name);
    QLabel *labelAt(int row, int column) const;
    OvUILIB::OvToolButton *checkButtonAt(int row) const;
    OvDeviceSelectionWidget_Password *passwordAt(int row) const;
    void setAllChecked(bool checked);
    void rebuild();
    void revealCurrentRowOnly();

    int roleMask;
    bool markStored;
    Filter exclude;
    int revealed = -1;

    QTableWidget *tableWidget = nullptr;
    OvUILIB::OvToolButton *btnRefresh = nullptr;
    QCheckBox *checkBox = nullptr;
    QCheckBox *chbShowPwd = nullptr;
    QWidget *selectAllArea = nullptr;
};
