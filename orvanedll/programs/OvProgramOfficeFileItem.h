#pragma once
// The program file of an office document (PowerPoint, Word, PDF, Excel),
// shown page by page by its media item. The file adds a start page, a page
// label on its rectangle's frame ("page/count"), an optional output page
// label of its own size, and a follow mode in which it shows pages ahead of
// the presentation (the document's page-number offset applies to it). Files sharing one core of a document keep their start
// page settings in step.
#include "programs/OvProgramSingleFile.h"

#include "media/OvOfficePageUser.h"

class OvOfficePages;

class OvProgramOfficeFileItem : public OvProgramSingleFile, public OvOfficePageUser
{
public:
    static constexpr unsigned long kOfficeMask = 0xe040;
    enum ChangeFlag { StartPageChanged = 0x800, StartPageSwitched = 0x1000 };
    enum { PageSettingFlag = 8192 };

    // The page label as the rectangle's frame shows it: on sub-frame 0 at
    // size 16, or on sub-frame 1 (the output page) at the output size.
    struct PageLabel
    {
        bool shown = false;
        int subFrame = 0;
        QString text;
        int fontSize = 16;
    };

    OvProgramOfficeFileItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                            IOrvaneRenderObject *sharedCore = nullptr);

    int currentPage() const { return record().runtime_iCurrentPage; }
    void setCurrentPage(int page);
    // The document turned a page: the number to show, 1-based.
    void setPageNumber(int number) override { setCurrentPage(number); }
    bool addsPageOffset() const override { return isFollow(); }
    int startPage() const { return record().startPage; }
    void setStartPage(int page, bool go);
    bool isStartPageEnabled() const { return record().enableSpecifyStartPage; }
    void setStartPageEnabled(bool on);
    bool isFollow() const { return record().follow; }
    void setFollow(bool follow, bool force);
    bool isOutputPage() const { return record().bOutputPage; }
    void setOutputPage(bool on);
    int outputPixSize() const { return record().iOutPutPixSize; }
    void setOutputPixSize(int size);
    // -1: the document's current page.
    void showPageLabel(int page);
    const PageLabel &pageLabel() const { return m_label; }
    // The page label's text id on its frame, and how the core draws it:
    // white on a dark box at the frame's bottom right.
    enum { PageLabelId = 3 };
    static constexpr quint32 pageLabelText = 0xffffffffu;
    static constexpr quint32 pageLabelBack = 0x99000000u;
    static constexpr int pageLabelAlongTop = 2;
    static constexpr int pageLabelDown = 5;
    // A new border frame shows the page at once.
    void onSubFrameCreated(int role) override;

    // Takes a new record: start page, follow mode and output page first.
    void setFileInfo(const st_ProgramFileInfoStru &incoming);
    // Keeps files sharing the core in step on start page changes (0x800,
    // 0x1000); other flags are the undo snapshot of the program.
    void recordSettingsChange(int flags);
    virtual void applyStartPage();
    // The document finished opening (init state 3).
    void onDocumentReady();

private:
    OvOfficePages *pages() const;
    bool isOffice() const { return (mediaType() & kOfficeMask) != 0; }
    // The office files of this program that show the same core object.
    QList<OvProgramOfficeFileItem *> coreSharers() const;

    PageLabel m_label;
};
