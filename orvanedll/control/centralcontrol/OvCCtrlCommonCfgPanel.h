#pragma once
// The panel on which the operator edits one common module: its groups and
// buttons as a tree (add, rename in place, move, delete after asking), how
// clients arrange the buttons, and on the right the commands of the current
// button with their editor. It edits the module it is bound to in place and
// never owns it; the page around it decides when the module is saved.
#include "control/centralcontrol/OvAbstractCentralCtrlModule.h"
#include "control/centralcontrol/OvCCtrlCmdLet.h"

#include <QSharedPointer>
#include <QWeakPointer>
#include <QWidget>

class OvCCtrlCommonCfgPanelForm;
class QMenu;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;

namespace CentralControl {

class OvCCtrlCommandEditor;
class OvCCtrlCommonModule;

class OvCCtrlCommonCfgPanel : public QWidget
{
    Q_OBJECT
public:
    explicit OvCCtrlCommonCfgPanel(QWidget *parent = nullptr);
    ~OvCCtrlCommonCfgPanel() override;

    void setModule(const QSharedPointer<OvAbstractCentralCtrlModule> &module);

    OvCCtrlCommonCfgPanelForm &form() const { return *m_form; }
    QStandardItemModel *treeModel() const { return m_treeModel; }
    OvCCtrlCommandEditor *commands() const { return m_editor; }

    // Returns the index of the new item; the node's sub-containers follow it.
    QModelIndex addTreeItem(const CmdLetPtr &node, QStandardItem *parent, int row);
    void showCommands(const CmdLetPtr &node);
    void addGroup();
    void addButton();
    void moveTreeItem(int step);
    // Asks first: a group or button goes with everything under it.
    void deleteTreeItem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void renameItem(QStandardItem *item);
    CmdLetPtr nodeOf(const QModelIndex &index) const;
    CmdLetPtr currentNode() const;
    CmdLetPtr root() const;
    OvCCtrlCommonModule *common() const;

    OvCCtrlCommonCfgPanelForm *m_form;
    QWeakPointer<OvAbstractCentralCtrlModule> m_module;
    QStandardItemModel *m_treeModel;
    OvCCtrlCommandEditor *m_editor;
    QMenu *m_treeMenu;
    QMenu *m_commandMenu;
};

} // namespace CentralControl
