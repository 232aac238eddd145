#pragma once
// The body of the machine-status window: every machine the network status
// manager knows, one row per record, in two trees ("多联机": this machine
// and the stations related to it; "网内其他发现": the others found on the
// network), with a status word, a colour level per label and a button that
// opens the operations the machine allows. Rows follow the records by set
// difference once a second; a row is placed when it is added and keeps its
// place. The panel reads the records and never changes them.
//
// The operations (the slots) reach another machine only through the local
// daemon's link, whose forwarding proves the access password entered for
// it, or through the station network's requests; a request that is not
// carried out is said in a message, never taken for done.
#include "dialogs/OvDialogContentBase.h"

#include <QMap>
#include <QSharedPointer>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

class OvStatusItemData;
class OvStatusLabel;
class QLabel;
class QMenu;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class OvWakeOnLan;

class OvNetwrokStatusPanel : public OvDialogContentBase
{
    Q_OBJECT
public:
    using Record = QSharedPointer<OvStatusItemData>;
    static constexpr int refreshMs = 1000;
    static constexpr int columns = 7;
    static constexpr int operationColumn = 6;
    static constexpr int flagsRole = Qt::UserRole;

    explicit OvNetwrokStatusPanel(QWidget *parent = nullptr);
    ~OvNetwrokStatusPanel() override;

    // One refresh, as the timer runs it.
    void refresh();
    Record selectedItem() const;
    Record itemOfRow(QTreeWidgetItem *row) const;
    QTreeWidgetItem *rowOf(const Record &record) const { return rows.value(record.data()).row; }
    int rowCount() const { return rows.size(); }
    QTreeWidget *prejoinTree() const { return treePrejoin; }
    QTreeWidget *otherTree() const { return treeOther; }
    QTabWidget *tabs() const { return tabWidget; }
    QTimer *timer() const { return &const_cast<OvNetwrokStatusPanel *>(this)->refreshTimer; }
    // The label of a row's column (0 to 5).
    static QLabel *label(QTreeWidgetItem *row, int column);
    // Selects the row and opens its operations menu at the global point, as
    // a press of the row's button does.
    void openMenu(QTreeWidgetItem *row, const QPoint &at);
    // The row menu's entries for the record, as openMenu shows them.
    void fillMenu(QMenu *menu, const Record &record);
    // How wake-on-LAN datagrams leave (a broadcast socket unless replaced).
    OvWakeOnLan &wakeOnLan() const { return *wakeSender; }
    // The local log folder is shown by the desktop's file browser unless
    // replaced.
    std::function<bool(const QString &folder)> openLocalFolder;
    // The installer choice (the kept file chooser unless replaced).
    std::function<QString(const QString &startFolder)> chooseInstaller;

public Q_SLOTS:
    void onConfigRemoteSetting();
    void onViewRemoteLog();
    void onUpgradeRemoteApp();
    void onRebootRemoteDevice();
    void onShutdownRemoteDevice();
    void onStartRemoteApp();
    void onRebootRemoteApp();
    void onWarkupRemoteDevice();
    void onStartVNCServer();
    void onStopVNCServer();
    void onInputRemotePwd();

protected:
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A row by its record's identity; the record is held so that its
    // address is not taken by a new one while the row exists.
    struct Row
    {
        Record record;
        QTreeWidgetItem *row = nullptr;
        // The labels of columns 0 to 5, kept so that an update does not
        // look each one up in the tree.
        QVector<OvStatusLabel *> labels;
    };

    void buildForm();
    QTreeWidget *makeTree(QWidget *tab, bool prejoin);
    QTreeWidget *treeFor(const OvStatusItemData &record) const;
    void addRow(const Record &record, QTreeWidget *tree);
    QTreeWidgetItem *parentRowOf(const OvStatusItemData &record, QTreeWidget *tree, bool *ready) const;
    bool sortsBefore(const OvStatusItemData &x, const OvStatusItemData &y) const;
    QTreeWidgetItem *firstRowAfter(QTreeWidgetItem *parent, const OvStatusItemData &record) const;
    void addOperationsCell(QTreeWidgetItem *row, QTreeWidget *tree);
    void updateRow(const Row &shown, int localFlags, bool developer);
    void setColours(const Row &shown);
    void removeRow(const Record &record);
    void onOperatePressed();
    int localFlags() const;

    // Operations.
    void showRefusal(const QString &title, const QString &text);
    void runStartDialog(bool restart);
    void askVnc(bool start);
    bool isLocalStation(const QString &name) const;

    QTabWidget *tabWidget = nullptr;
    QTreeWidget *treePrejoin = nullptr;
    QTreeWidget *treeOther = nullptr;
    QMap<const OvStatusItemData *, Row> rows;
    QTimer refreshTimer;
    std::unique_ptr<OvWakeOnLan> wakeSender;
    std::unique_ptr<class OvFileChooser> installerChooser;
};
