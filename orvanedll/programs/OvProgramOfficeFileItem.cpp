#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvProgramFileSeed.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvStageItem.h"

#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"

#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvOfficePages.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

namespace {

OvProgramFileItemBase *createOfficeFile(const QString &guid, OvMediaItemBase *media)
{
    const OvProgramFileSeed::Take seed = OvProgramFileSeed::take(guid, media, &OvProgramSingleFile::newRecord);
    auto *file = new OvProgramOfficeFileItem(seed.record, media, seed.sharedCore);
    if (media)
        QObject::connect(media, &OvCoreMediaCreator::initStateChangedSignal, file, [file, media] {
            if (media->initState() == IS_Ready)
                file->onDocumentReady();
        });
    return file;
}

const OvMediaTypeRegistration powerPointFileMaker(MT_PowerPoint, OvMediaTypeRegistry::ProgramFileMaker(createOfficeFile));
const OvMediaTypeRegistration wordFileMaker(MT_Word, OvMediaTypeRegistry::ProgramFileMaker(createOfficeFile));
const OvMediaTypeRegistration pdfFileMaker(MT_Pdf, OvMediaTypeRegistry::ProgramFileMaker(createOfficeFile));
const OvMediaTypeRegistration excelFileMaker(MT_Excel, OvMediaTypeRegistry::ProgramFileMaker(createOfficeFile));

} // namespace

OvProgramOfficeFileItem::OvProgramOfficeFileItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                                                 IOrvaneRenderObject *sharedCore)
    : OvProgramSingleFile(record, media, sharedCore)
{
}

OvOfficePages *OvProgramOfficeFileItem::pages() const
{
    return dynamic_cast<OvOfficePages *>(media());
}

QList<OvProgramOfficeFileItem *> OvProgramOfficeFileItem::coreSharers() const
{
    QList<OvProgramOfficeFileItem *> sharers;
    if (!media() || !core())
        return sharers;
    for (OvCoreMediaUser *user : media()->usersOfCore(core())) {
        auto *other = dynamic_cast<OvProgramOfficeFileItem *>(user);
        if (other && other != this && !sharers.contains(other))
            sharers.append(other);
    }
    return sharers;
}

void OvProgramOfficeFileItem::setCurrentPage(int page)
{
    record().runtime_iCurrentPage = page;
    showPageLabel(page);
    OvMsgEngine::instance()->sendMessage(this, MsgSettingChanged, qint64(PageSettingFlag), true);
}

void OvProgramOfficeFileItem::showPageLabel(int page)
{
    OvOfficePages *document = pages();
    const int count = document ? document->pageCount() : 0;
    OvRenderRectBase *rect = renderRect();
    if (!rect || count == 0)
        return;
    const int shown = page == -1 ? document->currentPageIndex() + 1 : page;
    m_label.shown = true;
    m_label.text = QStringLiteral("%1/%2").arg(shown).arg(count);
    m_label.subFrame = isOutputPage() ? OvRenderRectBase::TextMask : OvRenderRectBase::Border;
    m_label.fontSize = isOutputPage() ? outputPixSize() : 16;
    const auto other = isOutputPage() ? OvRenderRectBase::Border : OvRenderRectBase::TextMask;
    if (OvRenderRectFrame *frame = rect->subFrame(OvRenderRectBase::SubFrameRole(m_label.subFrame))) {
        if (frame->frameText(PageLabelId).isEmpty())
            frame->addFrameText(PageLabelId, m_label.text, m_label.fontSize, pageLabelText, pageLabelBack,
                                pageLabelAlongTop, pageLabelDown, true);
        frame->updateFrameText(PageLabelId, m_label.text, m_label.fontSize);
    }
    if (OvRenderRectFrame *frame = rect->subFrame(other))
        frame->removeFrameText(PageLabelId);
}

void OvProgramOfficeFileItem::onSubFrameCreated(int role)
{
    OvProgramSingleFile::onSubFrameCreated(role);
    if (role != OvRenderRectBase::Border)
        return;
    // A follower runs a page ahead, never past the last page.
    OvOfficePages *document = pages();
    if (document)
        showPageLabel(qMin(document->currentPageIndex() + 1 + (isFollow() ? 1 : 0), document->pageCount()));
}

void OvProgramOfficeFileItem::setStartPage(int page, bool go)
{
    if (!isOffice())
        return;
    record().startPage = page;
    if (!go) {
        recordSettingsChange(StartPageChanged);
        return;
    }
    OvOfficePages *document = pages();
    if (document && document->currentPageIndex() + 1 == page)
        setCurrentPage(page);
    if (document)
        document->changePage(page - 1);
    showPageLabel(page);
}

void OvProgramOfficeFileItem::setStartPageEnabled(bool on)
{
    if (record().enableSpecifyStartPage == on)
        return;
    record().enableSpecifyStartPage = on;
    recordSettingsChange(StartPageSwitched);
}

void OvProgramOfficeFileItem::setFollow(bool follow, bool force)
{
    if (follow == record().follow && !force)
        return;
    record().follow = follow;
    if (!media())
        return;
    takeNewCore(OvConfiger::instance()->getConfigInt(QStringLiteral("CanvasPreviewMode")));
    applyStartPage();
}

void OvProgramOfficeFileItem::setOutputPage(bool on)
{
    if (record().bOutputPage == on)
        return;
    record().bOutputPage = on;
    if (on)
        addTextMask();
    showPageLabel(currentPage());
}

void OvProgramOfficeFileItem::setOutputPixSize(int size)
{
    record().iOutPutPixSize = size;
    showPageLabel(currentPage());
}

void OvProgramOfficeFileItem::setFileInfo(const st_ProgramFileInfoStru &incoming)
{
    if (isOffice()) {
        record().startPage = incoming.startPage;
        recordSettingsChange(StartPageChanged);
    }
    setFollow(incoming.follow, true);
    if (incoming.bOutputPage != record().bOutputPage)
        setOutputPage(incoming.bOutputPage);
}

void OvProgramOfficeFileItem::recordSettingsChange(int flags)
{
    OvProgramItem *owner = program();
    if (flags != StartPageChanged && flags != StartPageSwitched)
        return;   // the program's undo snapshot is taken by the program area
    for (OvProgramOfficeFileItem *other : coreSharers()) {
        if (other->program() != owner || !other->isOffice())
            continue;
        if (flags == StartPageChanged && other->startPage() != startPage()) {
            other->record().startPage = startPage();
            other->recordSettingsChange(StartPageChanged);
        } else if (flags == StartPageSwitched && other->isStartPageEnabled() != isStartPageEnabled()) {
            other->record().enableSpecifyStartPage = isStartPageEnabled();
            other->recordSettingsChange(StartPageSwitched);
        }
    }
}

void OvProgramOfficeFileItem::applyStartPage()
{
    OvProgramItem *owner = program();
    if (!owner)
        return;
    OvStageItem *stage = owner->performStage();
    if (isStartPageEnabled()) {
        const int page = startPage();
        bool keepPage = false;
        for (OvProgramOfficeFileItem *other : coreSharers()) {
            if (stage && stage->isReal())
                keepPage |= other->program() == owner && cloneID() != OvSafeObjectRegistry::nullGuid() && other->cloneID() == cloneID();
            else
                keepPage |= other->program() && other->program()->isOutput();
        }
        if (!keepPage) {
            setStartPage(page, true);
            return;
        }
        record().startPage = page;
        if (isOffice())
            recordSettingsChange(StartPageChanged);
    }
    OvOfficePages *document = pages();
    if (!document)
        return;
    const int index = document->currentPageIndex();
    const int count = document->pageCount();
    setCurrentPage(index + 1);
    OvProgramLayerItem *own = layer();
    if (!own)
        return;
    for (const std::shared_ptr<OvProgramFileItem> &file : own->fileList()) {
        auto *follower = dynamic_cast<OvProgramOfficeFileItem *>(file.get());
        if (follower && follower != this && follower->media() == media() && follower->isFollow())
            follower->setCurrentPage(qMin(count, index + 2));
    }
}

void OvProgramOfficeFileItem::onDocumentReady()
{
    OvOfficePages *document = pages();
    if (!document)
        return;
    int page = document->currentPageIndex() + 1;
    if (isFollow())
        page += document->forwardPages();
    showPageLabel(qMin(page, document->pageCount()));
}
