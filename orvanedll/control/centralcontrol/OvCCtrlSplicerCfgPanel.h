#pragma once
// The panel on which the operator configures one splicer module: which
// splicer it is and how it is reached, the commands of its two linkage
// buttons ("#param1" and "#param2" stand for the ids or the volume that
// clients fill in), and the ID maps between the splicer's inputs and
// windows and the audio matrix's inputs and outputs. Every change goes at
// once into the module's record; the page around it saves.
#include "control/centralcontrol/OvAbstractCentralCtrlModule.h"
#include "control/centralcontrol/OvCCtrlCmdLet.h"

#include <QHash>
#include <QPair>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

class OvCCtrlPortList;
class OvCCtrlSplicerCfgPanelForm;
class QGroupBox;
class QMenu;
class QTableWidget;
class QTableWidgetItem;

namespace CentralControl {

class OvCCtrlCommandEditor;
class OvCCtrlSplicerModule;
struct st_SplicerModuleStru;

class OvCCtrlSplicerCfgPanel : public QWidget
{
    Q_OBJECT
public:
    using IdPair = QPair<QString, QString>;

    explicit OvCCtrlSplicerCfgPanel(QWidget *parent = nullptr);
    ~OvCCtrlSplicerCfgPanel() override;

    void setModule(const QSharedPointer<OvAbstractCentralCtrlModule> &module);

    OvCCtrlSplicerCfgPanelForm &form() const { return *m_form; }
    OvCCtrlCommandEditor *commands() const { return m_editor; }

    // The ID that follows `id` in a new map row: A9 → A10, in07 → in8,
    // 5 → 6, "" → 1; an ID ending in a non-digit, or a result over ten
    // characters, stays as it is.
    static QString nextMapId(const QString &id);
    // Appends a row showing the pair (the list itself is not touched).
    void addMapRow(QTableWidget *table, const IdPair &pair);
    // Appends the next pair to the table's list and shows it.
    void addMapPair(QTableWidget *table);
    void deleteMapRow(QTableWidget *table, int row);
    // Button 0 while "rbtn_switchAudio" is on, else button 1.
    CmdLetPtr currentButton() const;
    void showCommands();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectSplicerFields();
    void buildMenus();
    void setupMapTable(QTableWidget *table);
    void loadSplicer();
    void setFolded(QGroupBox *box, bool expanded);
    void showHelp();
    void writeMapCell(QTableWidget *table, QTableWidgetItem *item);
    QList<IdPair> *pairsOf(QTableWidget *table) const;
    st_SplicerModuleStru *record() const;

    OvCCtrlSplicerCfgPanelForm *m_form;
    QSharedPointer<OvCCtrlSplicerModule> m_module;
    OvCCtrlCommandEditor *m_editor;
    OvCCtrlPortList *m_splicerPorts;
    QMenu *m_commandMenu;
    QHash<QWidget *, QTableWidgetItem *> m_deleteButtons;
};

} // namespace CentralControl
