#include "ui/propertypanels/OvProgFileQuickSettingDlg.h"

#include "ui/propertypanels/OvPrePlanInfoPage.h"
#include "ui/propertypanels/OvProgramFileArgPage.h"
#include "ui/propertypanels/OvSelectedProgramFile.h"
#include "ui/propertypanels/W6InputSrcArgPage.h"

#include "library/OvPrePlanMediaItem.h"
#include "project/OvFileTransferPage.h"
#include "media/E_MediaType.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramManager.h"
#include "programs/W6ProgramItem.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

OvProgFileQuickSettingDlg::OvProgFileQuickSettingDlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvProgFileQuickSettingDlg"));
    setAttribute(Qt::WA_StyledBackground);
    resize(389, 772);
    setStyleSheet(QStringLiteral(
        "#OvProgFileQuickSettingDlg{background-color:#0B0B0B;}"
        "QLabel{color:#BBBBBB;}QCheckBox{color:#969AA6;}"
        "QLineEdit,QTimeEdit{background:#0b0b0b;}"
        "QSlider::handle{image:url(:/control/Resources/control/btn_yinliangtiaojie_02.png);}"
        "QSlider::handle:disabled{image:url(:/control/Resources/control/btn_disyinliangtiaojie_02.png);}"));
    buildTabs();
    for (int id : {CurrentFileChanged, WorkModeChanged, ProjectClosed, ItemSelected, EditForbidden, ShowPage,
                   PrePlanChanged, BlackSwitchEnded})
        OvMsgEngine::instance()->subscribe(this, id);
}

void OvProgFileQuickSettingDlg::buildTabs()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("QWidget#frame{background:#1d1d1d;}"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    layout->addWidget(frame);
    m_tabs = new QTabWidget(frame);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->setStyleSheet(QStringLiteral(".QTabWidget::pane{border-top:1px solid #000000; }"
                                         "QTabBar::tab{background:#2d2d32;color:#BBBBBB;padding:4px 10px;border:none;}"
                                         "QTabBar::tab:selected{background:#0B0B0B;color:#ffffff;}"));
    // A drag over a tab brings its page forward, so a file can be dropped there.
    m_tabs->tabBar()->setAcceptDrops(true);
    m_tabs->tabBar()->setChangeCurrentOnDrag(true);
    frameLayout->addWidget(m_tabs);

    auto *settingTab = new QWidget(m_tabs);
    settingTab->setObjectName(QStringLiteral("tab_setting"));
    auto *settingLayout = new QVBoxLayout(settingTab);
    settingLayout->setContentsMargins(0, 0, 0, 0);
    settingLayout->setSpacing(0);
    m_pages = new QStackedWidget(settingTab);
    m_pages->setObjectName(QStringLiteral("stackedWidget_setting"));
    m_pages->setStyleSheet(QStringLiteral("QStackedWidget#stackedWidget_setting{background:#0B0B0B;}"));
    settingLayout->addWidget(m_pages);
    m_prePlanPage = new OvPrePlanInfoPage(m_pages);
    m_programFilePage = new OvProgramFileArgPage(m_pages);
    m_pages->addWidget(m_programFilePage);
    m_pages->addWidget(m_prePlanPage);
    m_pages->addWidget(new W6InputSrcArgPage(m_pages));
    m_tabs->addTab(settingTab, QStringLiteral("   ") + tr("参数设置") + QStringLiteral("   "));

    m_transferPage = new OvFileTransferPage(m_tabs);
    m_tabs->addTab(m_transferPage, tr("更新"));
    m_tabs->setCurrentIndex(SettingTab);
}

void OvProgFileQuickSettingDlg::setTabPagesEnabled(bool enabled)
{
    for (int index = 0; index < m_tabs->count(); ++index)
        m_tabs->widget(index)->setEnabled(enabled);
}

// In pre-edit mode the lock does not hold: only its release is followed.
void OvProgFileQuickSettingDlg::onEditForbidden(bool forbidden)
{
    if (!OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode")) && forbidden)
        return;
    setTabPagesEnabled(!forbidden);
}

OvProgFileQuickSettingDlg::~OvProgFileQuickSettingDlg()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

int OvProgFileQuickSettingDlg::currentPage() const
{
    return m_pages->currentIndex();
}

QWidget *OvProgFileQuickSettingDlg::page(int index) const
{
    return m_pages->widget(index);
}

// An index outside the stack is ignored: the page shown stays.
void OvProgFileQuickSettingDlg::showPage(int index)
{
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

void OvProgFileQuickSettingDlg::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == EditForbidden || id == BlackSwitchEnded) {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const bool *forbidden = any ? any->valueAs<bool>() : nullptr)
            onEditForbidden(*forbidden);
        return;
    }
    if (id == WorkModeChanged) {
        if (!OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode")))
            setTabPagesEnabled(true);
        return;
    }
    if (id == ProjectClosed) {
        showPage(ProgramFilePage);
        return;
    }
    if (id == ShowPage) {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const int *index = any ? any->valueAs<int>() : nullptr)
            showPage(*index);
        return;
    }
    auto *data = dynamic_cast<OvDataEvent *>(event);
    void *pointer = data ? data->data() : nullptr;
    if (id == CurrentFileChanged) {
        // A window of the W6 processor has a page of its own.
        OvProgramFileItem *file = OvSelectedProgramFile::of(event);
        if (file && dynamic_cast<W6ProgramItem *>(file->program()))
            showPage(W6InputPage);
        else if (file || pointer)
            showPage(ProgramFilePage);
        return;
    }
    // The library's messages carry the item as its media-item base.
    auto *media = static_cast<OvMediaItemBase *>(pointer);
    if (!media || !OvSafeObjectRegistry::instance()->isAlive(media))
        return;
    auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(media);
    if (!prePlan)
        return;
    showPage(PrePlanPage);
    // A pre-plan changed outside the visible library (in a hidden group, or
    // in none) is edited on its own: the file a program showed is let go.
    if (id == PrePlanChanged && (!prePlan->parent() || prePlan->isInHiddenGroup()))
        if (OvProgramManager *programs = OvProgramManager::existing())
            programs->setCurrentFile(nullptr);
}
