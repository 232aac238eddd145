#pragma once
// One row of the configuration page's module list: the visibility toggle
// (checked means hidden from clients), the module's name, renamed in place
// by a double click, and the delete button, which a splicer module has not.
#include "control/centralcontrol/OvAbstractCentralCtrlModule.h"

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidgetItem;
namespace OvUILIB {
class OvToolButton;
}

namespace CentralControl {

class OvModuleListItemWidget : public QWidget
{
    Q_OBJECT
public:
    using ModulePtr = QSharedPointer<OvAbstractCentralCtrlModule>;

    explicit OvModuleListItemWidget(const ModulePtr &module, QWidget *parent = nullptr);
    ~OvModuleListItemWidget() override;

    ModulePtr module() const { return m_module; }
    void setListItem(QListWidgetItem *item) { m_item = item; }
    QListWidgetItem *listItem() const { return m_item; }
    void startRename();
    // Cuts the editor's text to six characters; fewer than two keep the
    // old name, and the same name changes nothing.
    void finishRename();

    QLabel *nameLabel() const { return m_name; }
    QLineEdit *renameEditor() const { return m_editor; }
    OvUILIB::OvToolButton *visibilityButton() const { return m_visible; }
    OvUILIB::OvToolButton *deleteButton() const { return m_delete; }

signals:
    void changeItemVisibleSignal(QListWidgetItem *item, bool visible);
    void deleteItemSignal(QListWidgetItem *item);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ModulePtr m_module;
    QLineEdit *m_editor;
    QListWidgetItem *m_item = nullptr;
    QLabel *m_name;
    OvUILIB::OvToolButton *m_visible;
    OvUILIB::OvToolButton *m_delete;
};

} // namespace CentralControl
