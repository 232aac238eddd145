#pragma once
// The central-control configuration page: the module list (add, rename,
// hide from clients, move, delete after asking), the panel of the current
// module, the two pictures remote clients show, and import and export of
// the list as a file. It works on its own copies of the manager's modules:
// nothing reaches the manager until the dialog around it saves.
#include "control/centralcontrol/OvAbstractCentralCtrlModule.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

class OvCentralCtrlWidgetForm;
class QAction;
class QListWidgetItem;
class QMenu;

Q_DECLARE_METATYPE(QSharedPointer<CentralControl::OvAbstractCentralCtrlModule>)

namespace CentralControl {

class OvModuleListItemWidget;

class OvCentralCtrlWidget : public QWidget
{
    Q_OBJECT
public:
    using ModulePtr = QSharedPointer<OvAbstractCentralCtrlModule>;
    enum PictureKey { PlatformName = 0, Logo = 1 };
    // What an imported file may hold at most.
    static constexpr qint64 maxImportBytes = 4 * 1024 * 1024;
    static constexpr qint64 maxPictureBytes = 51200;
    // Pictures larger than this are refused before they are decoded.
    static constexpr int maxPictureSide = 4096;

    explicit OvCentralCtrlWidget(QWidget *parent = nullptr);
    ~OvCentralCtrlWidget() override;

    // The row of a new module, with its panel; null for a null module.
    QListWidgetItem *addModuleItem(const ModulePtr &module);
    // Replaces every row by the modules of a {"ModuleList": [...]} object.
    void loadModulesFromJson(const QJsonObject &object);
    const QList<ModulePtr> &modules() const { return m_modules; }
    const QMap<int, QString> &images() const { return m_images; }
    QWidget *panelOf(const ModulePtr &module) const { return m_panels.value(module.data()); }
    OvCentralCtrlWidgetForm &form() const { return *m_form; }
    OvModuleListItemWidget *itemWidget(int row) const;
    QImage picture(int key) const { return key == Logo ? m_logoPicture : m_platformNamePicture; }

    void addModule();
    // Asks first; a splicer module is never deleted.
    void deleteModule(QListWidgetItem *item);
    void moveCurrentRow(int step);
    void startRenameCurrent();
    // Take the file as the picture; a refusal shows and changes nothing.
    bool takePicture(int key, const QString &path);
    // Write or read the exchange file; a failure shows and changes nothing.
    bool exportTo(const QString &path);
    bool importFrom(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildContextMenu();
    void showContextMenu();
    void showPanelOf(QListWidgetItem *item);
    OvModuleListItemWidget *makeItemWidget(const ModulePtr &module, QListWidgetItem *item);
    void removeRow(int row);
    void choosePicture(int key);
    void chooseExport();
    void chooseImport();
    void refuse(const QString &text);
    static QImage hostLogo();

    OvCentralCtrlWidgetForm *m_form;
    QList<ModulePtr> m_modules;
    QMap<OvAbstractCentralCtrlModule *, QWidget *> m_panels;
    QMenu *m_menu = nullptr;
    QAction *m_renameAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QImage m_platformNamePicture;
    QImage m_logoPicture;
    QMap<int, QString> m_images;
};

} // namespace CentralControl
