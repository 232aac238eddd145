#include "ui/propertypanels/OvProgFileQuickSettingDlg.h"

#include "ui/propertypanels/OvPrePlanInfoPage.h"
#include "ui/propertypanels/OvProgramFileArgPage.h"
#include "ui/propertypanels/OvSelectedProgramFile.h"
#include "ui/propertypanels/W6InputSrcArgPage.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "programs/OvProgramFileItem.h"
#include "programs/W6ProgramItem.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QStackedWidget>
#include <QVBoxLayout>

OvProgFileQuickSettingDlg::OvProgFileQuickSettingDlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvProgFileQuickSettingDlg"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#OvProgFileQuickSettingDlg{background-color:#0B0B0B;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_pages);
    m_prePlanPage = new OvPrePlanInfoPage(m_pages);
    m_programFilePage = new OvProgramFileArgPage(m_pages);
    m_pages->addWidget(m_programFilePage);
    m_pages->addWidget(m_prePlanPage);
    m_pages->addWidget(new W6InputSrcArgPage(m_pages));
    for (int id : {CurrentFileChanged, ItemSelected, ShowPage, PrePlanChanged})
        OvMsgEngine::instance()->subscribe(this, id);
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
    if (id == ItemSelected || !prePlan->isInHiddenGroup())
        showPage(PrePlanPage);
}
