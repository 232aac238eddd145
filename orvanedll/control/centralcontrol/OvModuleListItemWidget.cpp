#include "control/centralcontrol/OvModuleListItemWidget.h"

#include "shell/OvLogCategories.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace CentralControl {

OvModuleListItemWidget::OvModuleListItemWidget(const ModulePtr &module, QWidget *parent)
    : QWidget(parent), m_module(module), m_editor(new QLineEdit(this))
{
    setStyleSheet(QStringLiteral("border:0px;background:transparent;"));
    m_editor->setStyleSheet(QStringLiteral("background:#304D67;\t\tborder-left:0px;border-top:1px solid #245D8D;\t\t"
                                           "border-right:0px;border-bottom:1px solid #245D8D;"));
    m_editor->hide();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(6);
    m_visible = new OvUILIB::OvToolButton(this);
    m_visible->setObjectName(QStringLiteral("btn_visible"));
    m_visible->setFixedSize(16, 16);
    m_visible->setAutoDefault(false);
    m_visible->setToolTip(tr("对客户端显示或隐藏"));
    OvUILIB::setCheckImagesWithText(
        m_visible, OvUILIB::buttonPicture(QStringLiteral(":/monitoredit/Resources/monitoredit/btn_kejian_dis_nor_hot_press.png")),
        OvUILIB::buttonPicture(QStringLiteral(":/monitoredit/Resources/monitoredit/btn_kejian2_dis_nor_hot_press.png")));
    m_visible->setChecked(!module->isVisible());
    m_name = new QLabel(module->moduleName(), this);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_delete = new OvUILIB::OvToolButton(this);
    m_delete->setObjectName(QStringLiteral("btn_delete"));
    m_delete->setFixedSize(14, 14);
    m_delete->setAutoDefault(false);
    m_delete->setToolTip(tr("删除模块"));
    OvUILIB::setButtonImageFile(m_delete, QStringLiteral(":/monitoredit/Resources/monitoredit/btn_deleteping_dis_nor_hot_pre.png"));
    m_delete->setVisible(module->moduleType() != OvAbstractCentralCtrlModule::SplicerModule);
    row->addWidget(m_visible);
    row->addWidget(m_name);
    row->addWidget(m_delete);
    connect(m_visible, &QAbstractButton::toggled, this,
            [this](bool hidden) { emit changeItemVisibleSignal(m_item, !hidden); });
    connect(m_delete, &QAbstractButton::clicked, this, [this] { emit deleteItemSignal(m_item); });
    connect(module.data(), &OvAbstractCentralCtrlModule::moduleNameChangedSignal, this,
            [this] { m_name->setText(m_module->moduleName()); });
    connect(m_editor, &QLineEdit::editingFinished, this, &OvModuleListItemWidget::finishRename);
    m_editor->installEventFilter(this);
}

OvModuleListItemWidget::~OvModuleListItemWidget()
{
    qCDebug(orvaneCategory) << "OvModuleListItemWidget Destruct";
}

void OvModuleListItemWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    startRename();
    QWidget::mouseDoubleClickEvent(event);
}

bool OvModuleListItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Escape leaves the name as it was.
    if (watched == m_editor && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_editor->setText(m_module->moduleName());
        m_editor->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OvModuleListItemWidget::startRename()
{
    m_editor->setGeometry(rect());
    m_editor->setText(m_module->moduleName());
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus();
    m_editor->selectAll();
}

void OvModuleListItemWidget::finishRename()
{
    if (!m_editor->isVisible())
        return;
    QString text = m_editor->text().left(6);
    if (text.size() < 2)
        text = m_module->moduleName();
    if (text != m_module->moduleName())
        m_module->setModuleName(text);
    m_editor->hide();
}

} // namespace CentralControl
