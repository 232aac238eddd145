#include "control/centralcontrol/OvCentralCtrlWidget.h"

#include "control/centralcontrol/OvCCtrlCommonCfgPanel.h"
#include "control/centralcontrol/OvCCtrlFormParts.h"
#include "control/centralcontrol/OvCCtrlSplicerCfgPanel.h"
#include "control/centralcontrol/OvCentralControlManager.h"
#include "control/centralcontrol/OvCentralCtrlWidgetForm.h"
#include "control/centralcontrol/OvModuleListItemWidget.h"
#include "dialogs/OvTipDlg.h"
#include "uniquename/OvUniqueName.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>

#include "widgets/OvToolButton.h"

namespace CentralControl {

namespace centralpage_detail {
const char *const moduleRole = "ModulePtr";

void registerModulePtr()
{
    static const bool registered = [] {
        // A shared pointer to a QObject class also converts to QObject *.
        qRegisterMetaType<OvCentralCtrlWidget::ModulePtr>(moduleRole);
        return true;
    }();
    Q_UNUSED(registered)
}

OvCentralCtrlWidget::ModulePtr moduleOf(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).value<OvCentralCtrlWidget::ModulePtr>() : OvCentralCtrlWidget::ModulePtr();
}

} // namespace centralpage_detail
using namespace centralpage_detail;
using namespace FormParts;

OvCentralCtrlWidget::OvCentralCtrlWidget(QWidget *parent) : QWidget(parent), m_form(new OvCentralCtrlWidgetForm)
{
    registerModulePtr();
    OvCentralCtrlWidgetForm &f = *m_form;
    f.setupUi(this);
    for (QObject *watched : std::initializer_list<QObject *>{f.listWidget, f.listWidget->viewport(), f.label_title, f.label_logo})
        watched->installEventFilter(this);
    buildContextMenu();
    connect(f.listWidget, &QListWidget::currentItemChanged, this, &OvCentralCtrlWidget::showPanelOf);
    connect(f.btnAddModule, &QPushButton::clicked, this, &OvCentralCtrlWidget::addModule);
    connect(f.btnImport, &QPushButton::clicked, this, &OvCentralCtrlWidget::chooseImport);
    connect(f.btnExport, &QPushButton::clicked, this, &OvCentralCtrlWidget::chooseExport);
    OvCentralControlManager *manager = OvCentralControlManager::instance();
    m_images = manager->images();
    m_platformNamePicture = QImage(m_images.value(PlatformName));
    const QString logo = m_images.value(Logo);
    m_logoPicture = logo == OvCentralControlManager::hostLogoPicture ? hostLogo() : QImage(logo);
    m_modules = OvCentralControlManager::parseModuleList(manager->moduleListJson());
    for (const ModulePtr &module : m_modules)
        addModuleItem(module);
    if (f.listWidget->count() > 0)
        f.listWidget->setCurrentRow(0);
}

OvCentralCtrlWidget::~OvCentralCtrlWidget()
{
    delete m_form;
}

QImage OvCentralCtrlWidget::hostLogo()
{
    // The host hands in no logo of its own: the program's icon stands in,
    // as it does for remote clients.
    const QIcon icon = QGuiApplication::windowIcon();
    return icon.isNull() ? QImage() : icon.pixmap(256).toImage();
}

void OvCentralCtrlWidget::buildContextMenu()
{
    QListWidget *list = m_form->listWidget;
    m_menu = new QMenu(this);
    connect(viewAction(m_menu, list, tr("上移"), QKeySequence(Qt::CTRL | Qt::Key_Up)), &QAction::triggered, this,
            [this] { moveCurrentRow(-1); });
    connect(viewAction(m_menu, list, tr("下移"), QKeySequence(Qt::CTRL | Qt::Key_Down)), &QAction::triggered, this,
            [this] { moveCurrentRow(1); });
    m_renameAction = viewAction(m_menu, list, tr("重命名"), QKeySequence(Qt::Key_F2));
    connect(m_renameAction, &QAction::triggered, this, &OvCentralCtrlWidget::startRenameCurrent);
    m_deleteAction = viewAction(m_menu, list, tr("删除"), QKeySequence(Qt::Key_Delete));
    connect(m_deleteAction, &QAction::triggered, this, [this] {
        if (OvModuleListItemWidget *widget = itemWidget(m_form->listWidget->currentRow()))
            emit widget->deleteItemSignal(widget->listItem());
    });
}

OvModuleListItemWidget *OvCentralCtrlWidget::itemWidget(int row) const
{
    return qobject_cast<OvModuleListItemWidget *>(m_form->listWidget->itemWidget(m_form->listWidget->item(row)));
}

OvModuleListItemWidget *OvCentralCtrlWidget::makeItemWidget(const ModulePtr &module, QListWidgetItem *item)
{
    auto *widget = new OvModuleListItemWidget(module);
    m_form->listWidget->setItemWidget(item, widget);
    widget->setListItem(item);
    connect(widget, &OvModuleListItemWidget::changeItemVisibleSignal, this, [](QListWidgetItem *row, bool visible) {
        if (const ModulePtr owner = moduleOf(row))
            owner->setVisible(visible);
    });
    connect(widget, &OvModuleListItemWidget::deleteItemSignal, this, &OvCentralCtrlWidget::deleteModule);
    return widget;
}

QListWidgetItem *OvCentralCtrlWidget::addModuleItem(const ModulePtr &module)
{
    if (!module)
        return nullptr;
    auto *item = new QListWidgetItem;
    item->setSizeHint(QSize(144, 30));
    item->setData(Qt::UserRole, QVariant::fromValue(module));
    m_form->listWidget->addItem(item);
    makeItemWidget(module, item);
    QWidget *panel = nullptr;
    if (module->moduleType() == OvAbstractCentralCtrlModule::CommonModule) {
        auto *common = new OvCCtrlCommonCfgPanel(this);
        common->setModule(module);
        panel = common;
    } else if (module->moduleType() == OvAbstractCentralCtrlModule::SplicerModule) {
        auto *splicer = new OvCCtrlSplicerCfgPanel(this);
        splicer->setModule(module);
        panel = splicer;
    }
    m_panels.insert(module.data(), panel);
    if (panel) {
        panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_form->stackedWidget->addWidget(panel);
        m_form->stackedWidget->setCurrentWidget(panel);
    }
    m_form->listWidget->setCurrentItem(item);
    return item;
}

void OvCentralCtrlWidget::showPanelOf(QListWidgetItem *item)
{
    const ModulePtr module = moduleOf(item);
    if (QWidget *panel = module ? m_panels.value(module.data()) : nullptr)
        m_form->stackedWidget->setCurrentWidget(panel);
}

void OvCentralCtrlWidget::addModule()
{
    const OvUniqueName names(tr("模块"), [this](const QString &name) {
        return std::any_of(m_modules.cbegin(), m_modules.cend(),
                           [&name](const ModulePtr &module) { return module->moduleName() == name; });
    });
    const ModulePtr module = OvCentralControlManager::createModule(names.uniqueName(), OvAbstractCentralCtrlModule::CommonModule);
    m_modules.append(module);
    addModuleItem(module);
}

void OvCentralCtrlWidget::deleteModule(QListWidgetItem *item)
{
    const ModulePtr module = moduleOf(item);
    if (!module || module->moduleType() == OvAbstractCentralCtrlModule::SplicerModule)
        return;
    if (OvTipDlg::question(this, tr("删除模块"), tr("确认删除所选模块?"), OvFrameDialog::Ok | OvFrameDialog::Cancel,
                           OvFrameDialog::Cancel)
        != OvFrameDialog::Ok)
        return;
    removeRow(m_form->listWidget->row(item));
}

void OvCentralCtrlWidget::removeRow(int row)
{
    QListWidgetItem *item = m_form->listWidget->item(row);
    const ModulePtr module = moduleOf(item);
    QWidget *panel = module ? m_panels.take(module.data()) : nullptr;
    delete m_form->listWidget->takeItem(row);
    m_modules.removeOne(module);
    if (panel) {
        m_form->stackedWidget->removeWidget(panel);
        delete panel;
    }
}

void OvCentralCtrlWidget::moveCurrentRow(int step)
{
    QListWidget *list = m_form->listWidget;
    const int row = list->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= list->count())
        return;
    const int first = qMin(row, other);
    // Taking a row drops its item widget: both rows get new ones.
    QListWidgetItem *lower = list->takeItem(first + 1);
    QListWidgetItem *upper = list->takeItem(first);
    list->insertItem(first, lower);
    list->insertItem(first + 1, upper);
    makeItemWidget(moduleOf(lower), lower);
    makeItemWidget(moduleOf(upper), upper);
    m_modules.swapItemsAt(first, first + 1);
    list->setCurrentRow(other);
}

void OvCentralCtrlWidget::startRenameCurrent()
{
    if (OvModuleListItemWidget *widget = itemWidget(m_form->listWidget->currentRow()))
        if (widget->module()->moduleType() != OvAbstractCentralCtrlModule::SplicerModule)
            widget->startRename();
}

void OvCentralCtrlWidget::showContextMenu()
{
    const ModulePtr module = moduleOf(m_form->listWidget->currentItem());
    const bool fixed = module && module->moduleType() == OvAbstractCentralCtrlModule::SplicerModule;
    m_renameAction->setVisible(!fixed);
    m_deleteAction->setVisible(!fixed);
    m_menu->exec(QCursor::pos());
}

bool OvCentralCtrlWidget::eventFilter(QObject *watched, QEvent *event)
{
    OvCentralCtrlWidgetForm &f = *m_form;
    if (event->type() == QEvent::ContextMenu && (watched == f.listWidget || watched == f.listWidget->viewport())) {
        const QPoint at = f.listWidget->viewport()->mapFromGlobal(static_cast<QContextMenuEvent *>(event)->globalPos());
        if (f.listWidget->itemAt(at))
            showContextMenu();
        return true;
    }
    const bool title = watched == f.label_title;
    if (title || watched == f.label_logo) {
        if (event->type() == QEvent::MouseButtonPress) {
            choosePicture(title ? PlatformName : Logo);
        } else if (event->type() == QEvent::Paint) {
            auto *label = static_cast<QLabel *>(watched);
            QPainter painter(label);
            painter.drawImage(label->rect(), title ? m_platformNamePicture : m_logoPicture);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OvCentralCtrlWidget::refuse(const QString &text)
{
    OvTipDlg::critical(this, tr("错误"), text, OvFrameDialog::Ok);
}

void OvCentralCtrlWidget::choosePicture(int key)
{
    const QString filter = key == PlatformName ? QStringLiteral("*.png *.jpg *.bmp") : QStringLiteral("*.png *.jpg");
    const QString path = QFileDialog::getOpenFileName(this, tr("选择图片"), QString(), filter);
    if (!path.isEmpty())
        takePicture(key, path);
}

bool OvCentralCtrlWidget::takePicture(int key, const QString &path)
{
    if (QFileInfo(path).size() > maxPictureBytes) {
        refuse(tr("图片大小不能超过50KB!"));
        return false;
    }
    QImageReader reader(path);
    const QSize size = reader.size();
    QImage image;
    if (size.isValid() && size.width() <= maxPictureSide && size.height() <= maxPictureSide)
        image = reader.read();
    if (image.isNull()) {
        refuse(tr("图片加载失败"));
        return false;
    }
    m_images[key] = path;
    (key == PlatformName ? m_platformNamePicture : m_logoPicture) = image;
    (key == PlatformName ? m_form->label_title : m_form->label_logo)->update();
    return true;
}

void OvCentralCtrlWidget::chooseExport()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("导出配置"), QStringLiteral("/"), QStringLiteral("ini(*.ini)"));
    if (!path.isEmpty())
        exportTo(path);
}

void OvCentralCtrlWidget::chooseImport()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("导入配置"), QStringLiteral("/"), QStringLiteral("ini(*.ini)"));
    if (!path.isEmpty())
        importFrom(path);
}

bool OvCentralCtrlWidget::exportTo(const QString &path)
{
    QByteArray text = QJsonDocument(OvCentralControlManager::moduleListToJson(m_modules)).toJson(QJsonDocument::Indented);
    // The exchange file keeps the line ends of the program's other systems.
    text.replace("\n", "\r\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        refuse(tr("导出失败: %1").arg(file.errorString()));
        return false;
    }
    return true;
}

bool OvCentralCtrlWidget::importFrom(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(tr("导入失败: %1").arg(file.errorString()));
        return false;
    }
    if (file.size() > maxImportBytes) {
        refuse(tr("导入失败: 文件超过4MB"));
        return false;
    }
    const QByteArray bytes = file.read(maxImportBytes + 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (bytes.size() > maxImportBytes || !document.isObject()
        || !document.object().value(QStringLiteral("ModuleList")).isArray()) {
        refuse(tr("导入失败: 不是中控配置文件"));
        return false;
    }
    loadModulesFromJson(document.object());
    return true;
}

void OvCentralCtrlWidget::loadModulesFromJson(const QJsonObject &object)
{
    while (m_form->listWidget->count() > 0)
        removeRow(0);
    m_panels.clear();
    m_modules = OvCentralControlManager::parseModuleList(object);
    for (const ModulePtr &module : m_modules)
        addModuleItem(module);
    if (m_form->listWidget->count() > 0)
        m_form->listWidget->setCurrentRow(0);
}

} // namespace CentralControl
