#pragma once
// The command list of one button and the editor of its current command, as
// the common and the splicer module panels show them. Every edit goes
// straight into the command node: the editor's widgets write the list's
// cells, and a changed cell writes its field (the name, the address or COM
// port, the port or baud rate, the delay, the send type). New commands take
// the connection of the nearest earlier command. The test button sends the
// editor's command at once through the central-control manager and says
// under the editor whether it went out.
#include "control/centralcontrol/OvCCtrlCmdLet.h"
#include "control/centralcontrol/OvCCtrlCommandSender.h"

#include <QList>
#include <QObject>

class OvCCtrlCommandForm;
class OvCCtrlPortList;
class QAbstractButton;
class QMenu;
class QWidget;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;

namespace CentralControl {

class OvCCtrlCommandEditor : public QObject
{
    Q_OBJECT
public:
    enum Column { NameColumn, TargetColumn, PortColumn, DelayColumn, TypeColumn, ColumnCount };

    // `widths` are the five section widths of the list.
    OvCCtrlCommandEditor(OvCCtrlCommandForm &form, const QList<int> &widths, QObject *parent);

    QStandardItemModel *model() const { return m_model; }
    // Lists the button's commands and makes the first current; a null
    // button empties the list.
    void showCommands(const CmdLetPtr &button);
    CmdLetPtr button() const { return m_button; }
    CmdLetPtr currentCommand() const;
    int currentRow() const;
    // Appends the row of a node (inserts it at `row` when row >= 0).
    QModelIndex addCommandRow(const CmdLetPtr &node, int row = -1);

    void addCommand();
    // Swaps the current command with the one `step` rows away, when there is one.
    void moveCurrent(int step);
    void deleteCurrent();
    // The list's context menu (move up, move down, delete), its actions
    // also the list's shortcuts.
    QMenu *buildMenu(QWidget *owner);
    // The request the editor shows (not the stored command).
    st_CommonCmdSendStru requestFromEditor() const;
    // Sends it; the result shows under the editor.
    bool testCommand();

    // Without a test button the editor never shows one (the splicer's
    // linkage commands hold placeholders that only clients fill).
    void setTestable(bool testable);

    static QString sendTypeText(int sendType);

private:
    void connectEditors();
    void loadCurrent();
    void loadCommand(const st_CommonCmdLet &command);
    void showConnection(int connectionType);
    void setCell(int column, const QString &text);
    void writeBack(QStandardItem *item);
    void rename();
    void connectionChosen(QAbstractButton *button, bool on);
    void sendTypeChosen(QAbstractButton *button, bool on);
    static void copyConnection(const st_CommonCmdLet &from, st_CommonCmdLet &to);
    static int stopBitsOf(const QString &text);
    QList<QObject *> editorWidgets() const;

    OvCCtrlCommandForm &m_form;
    QStandardItemModel *m_model;
    OvCCtrlPortList *m_ports;
    QList<int> m_widths;
    CmdLetPtr m_button;
    bool m_testable = true;
};

} // namespace CentralControl
