#pragma once
// What the MIDI, DMX and OSC mapping editors share: a top bar with one tab
// per category of the external-control command table and the learn (or
// settings) button, the group list of the effect parameters, the command
// table (name, mode selector, key) over row bands, the mode selectors that
// follow the learn button, and the small clear button that sits on the key
// cell of the bound row. Each editor supplies a row's key text and mode,
// its column widths and what a selection, a mode choice and the clear
// button do to its bindings manager.
#include "dialogs/OvDialogContentBase.h"

#include <QPair>

#include <functional>
#include <QVariant>

class ComboBoxNoWheel;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;
namespace OvUILIB {
class OvToolButton;
}

class OvMappingEditorBase : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int noCommand = 100000;
    static constexpr int columnCount = 3;
    static constexpr int clearButtonSize = 14;
    static constexpr int headerHeight = 30;
    static constexpr int rowHeight = 30;
    // The key cell's data: the command id, and the editor's own key data.
    static constexpr int commandRole = Qt::UserRole;
    static constexpr int keyRole = Qt::UserRole + 1;
    // The mode cell's data on a row that offers a mode: the mode.
    static constexpr int modeRole = Qt::UserRole + 2;

    // One tab per category, in the table's order; selects the first, which
    // fills the group list and the command table.
    void fillTabs();

    QTabWidget *tabs() const { return tabWidget; }
    QListWidget *groupList() const { return listWidget; }
    QTableWidget *table() const { return tableWidget; }
    OvUILIB::OvToolButton *studyButton() const { return btnStudy; }
    OvUILIB::OvToolButton *clearButton() const { return clearBtn; }
    // The mode selector of a row, made when first asked for (the row made
    // current, a click on its cell); null for rows without one.
    ComboBoxNoWheel *modeSelector(int row);
    // The table row of a command; -1 when it is not shown.
    int rowOf(int id) const;
    // The command id of a row; noCommand for a row without a key cell.
    int commandOfRow(int row) const;
    QTableWidgetItem *keyCell(int row) const;
    // The key cell the clear button belongs to; null while it is hidden.
    QTableWidgetItem *clearButtonCell() const { return clearCell; }
    int currentCategory() const { return category; }

    // "键值%2已被\"%1\"指令占用！" with the holder's name and the key text.
    static QString conflictText(const QString &holder, const QString &key);
    // The dark top bar "widgetBk" of these dialogs, holding `tabs`; `row`
    // is its layout, for what goes beside the tabs.
    static QWidget *createTopBar(QWidget *owner, QTabWidget *&tabs, QHBoxLayout *&row);
    // Fills the editor's tabs and runs it modally in a frame without
    // standard buttons over its parent; the frame deletes it.
    static void runInFrame(const QString &title, OvMappingEditorBase *editor);

public slots:
    void on_tabWidget_currentChanged(int index);
    void on_listWidget_currentRowChanged(int row);
    void onTableScrolled();

protected:
    struct RowBinding
    {
        QString keyText;
        bool modeSelect = false;
        int mode = 0;
        QVariant keyData;
    };

    // `clearInset`: how far left of the key cell's right edge the clear
    // button sits.
    OvMappingEditorBase(QWidget *parent, int clearInset);

    virtual RowBinding rowBinding(int id) const = 0;
    // Widths of columns 0 and 1 for a category: 240 and 160 for the effect
    // parameters, 380 and 170 otherwise.
    virtual QPair<int, int> columnWidths(int category) const;
    // A tab or group change drops the selection.
    virtual void resetSelection() = 0;
    // The mode a row's selector chose, for the table's current row.
    virtual void modeChosen(int index) = 0;
    // The label shown only for the pre-plan calls; none by default.
    virtual QLabel *preplanTip() const { return nullptr; }

    // The column under the table, where the editor puts its rows.
    QVBoxLayout *editColumn() const { return column; }
    void setStudyImages(const QString &tip);
    void fillTable(int category, int group);
    void setModeSelectorsEnabled(bool enabled);
    // Puts the clear button on the key cell of the command's row.
    void placeClearButton(int id);
    void hideClearButton();
    static QLabel *rowLabel(const QString &text, QWidget *parent);
    // The conflict warning, modal; the manager's learn-accept flag is off
    // while it shows, so what arrives meanwhile is not learnt.
    void warnTaken(const QString &title, const QString &holder, const QString &key,
                   const std::function<void(bool)> &setLearnAccept);
    bool isWarning() const { return warningOpen; }

    QTabWidget *tabWidget = nullptr;
    QListWidget *listWidget = nullptr;
    QTableWidget *tableWidget = nullptr;
    OvUILIB::OvToolButton *btnStudy = nullptr;
    OvUILIB::OvToolButton *clearBtn = nullptr;

private:
    void buildTopBar(QVBoxLayout *layout);
    void buildTable();
    void fillGroups();
    ComboBoxNoWheel *createModeSelector(int mode);
    void onSelectorChanged(ComboBoxNoWheel *selector, int index);
    // A click on a drawn mode cell opens the row's real selector.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveClearButton();

    QVBoxLayout *column = nullptr;
    QTableWidgetItem *clearCell = nullptr;
    int clearInset;
    bool warningOpen = false;
    int category = -1;
};
