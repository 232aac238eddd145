#include "ui/mainwindow/OvProgStatePanel.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "singleton/Instance.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton *markButton(QWidget *parent, const QString &objectName, const QString &style)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFixedSize(18, 18);
    button->setCheckable(true);
    button->setStyleSheet(style);
    return button;
}

bool isCurrentOfCurrentStage(OvProgramItem *program)
{
    OvStageManager *stages = Instance<OvStageManager>::existing();
    OvStageItem *stage = stages ? stages->currentStage() : nullptr;
    return stage && stage->currentProgram() == program;
}

} // namespace

OvProgStatePanel::OvProgStatePanel(OvProgramItem *program, QWidget *parent) : QWidget(parent), m_program(program)
{
    setObjectName(QStringLiteral("OvProgStatePanel"));
    setWindowTitle(tr("OvProgStatePanel"));
    resize(366, 25);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(4);
    row->setContentsMargins(0, 0, 0, 0);
    // The check mark shows while the button is not checked: for the current program.
    m_current = markButton(frame, QStringLiteral("btnCurProg"),
                           QStringLiteral("QPushButton:checked{border-image: url(:/menu/Resources/menu/icon_null.png);}"
                                          "QPushButton:!checked{border-image: url(:/menu/Resources/menu/icon_gouxuan.png);}"));
    // Checked means hidden: the crossed-out eye.
    auto *visible = new OvUILIB::OvToolButton(frame);
    visible->setObjectName(QStringLiteral("btnVisible"));
    visible->setFixedSize(18, 18);
    visible->setCheckable(true);
    OvUILIB::setCheckImageFiles(visible, QStringLiteral(":/monitoredit/Resources/monitoredit/btn_kejian_dis_nor_hot_press.png"),
                                QStringLiteral(":/monitoredit/Resources/monitoredit/btn_kejian2_dis_nor_hot_press.png"));
    m_visible = visible;
    m_name = new QPushButton(tr("节目名称"), frame);
    m_name->setObjectName(QStringLiteral("progName"));
    m_name->setFixedWidth(nameWidth);
    m_name->setStyleSheet(QStringLiteral("QPushButton{text-align : left;}"));
    row->addWidget(m_current);
    row->addWidget(m_visible);
    row->addWidget(m_name);
    if (program) {
        // Elided by the width the name has, so no character is cut in two.
        const QString name = program->getName();
        m_name->setText(QFontMetrics(m_name->font()).elidedText(name, Qt::ElideMiddle, nameWidth - 8));
        m_name->setToolTip(name);
        m_visible->setChecked(!program->isVisible());
        m_current->setChecked(!isCurrentOfCurrentStage(program));
    }
    connect(m_visible, &QPushButton::clicked, this, &OvProgStatePanel::onVisibleClicked);
    connect(m_current, &QPushButton::clicked, this, &OvProgStatePanel::onCurrentClicked);
    connect(m_name, &QPushButton::clicked, this, &OvProgStatePanel::onCurrentClicked);
}

void OvProgStatePanel::onCurrentClicked()
{
    if (!m_program)
        return;
    OvProgramManager::instance()->showProgramCanvas(m_program);
    emit btnCurProgClicked();
}

void OvProgStatePanel::onVisibleClicked()
{
    if (!m_program)
        return;
    if (!m_current->isChecked()) {
        // The current program stays shown: the click is undone.
        m_visible->setChecked(!m_visible->isChecked());
        return;
    }
    m_program->setProgramVisible(!m_visible->isChecked());
}
