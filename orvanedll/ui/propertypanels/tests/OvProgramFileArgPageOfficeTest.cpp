// The program-file page on a file of an office document: the page edit
// goes to the page typed, clamped to 1 and the document's page count, as
// the 0-based page command; a document that reports no pages gets no page
// command at all. The document is an office item whose page count the
// test sets; its cores are stand-ins.
#include "PropertyPanelsTestSupport.h"

#include "../../../programs/tests/ProgramTestMedia.h"

#include "ui/propertypanels/OvProgramFileArgPage.h"

#include "commands/OvContentArgReader.h"
#include "media/OvOfficeMedia.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvProgramSingleFile.h"
#include "support/OvRecordingStationNetwork.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QUuid>

namespace ProgramFileArgPageOfficeCases {

using namespace PropertyPanelsTest;

class CountedDocument : public OvOfficeMedia
{
public:
    explicit CountedDocument(int pages)
        : OvOfficeMedia(MT_PowerPoint, QUuid::createUuid().toString(), QStringLiteral("/docs/show.pptx")), pages(pages)
    {
    }
    ~CountedDocument() override
    {
        OvSafeObject::invalidate(this);
        releaseAllCores();
    }
    int pageCount() const override { return pages; }
    IOrvaneRenderObject *createCoreMedia(int) override { return ProgramTest::newStandIn(); }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override { return core->Release(), true; }
    void updateFromPack(const OvDataPack &) override {}

    int pages;
};

struct OfficePageTest : PanelTest
{
    void SetUp() override
    {
        PanelTest::SetUp();
        page = new OvProgramFileArgPage(&stack);
        stack.addWidget(page);
        stack.resize(533, 900);
        stack.show();
        layer = program.addLayer(createGuid(), QStringLiteral("layer"), 0);
    }
    void TearDown() override
    {
        OvMsgEngine::instance()->sendMessage(OvProgramFileArgPage::CurrentFileChanged,
                                             static_cast<OvProgramFileItem *>(nullptr), false);
        files.clear();
        program.clearLayer();
        PanelTest::TearDown();
    }
    OvProgramFileItem *show(CountedDocument &document)
    {
        auto file = std::make_shared<OvProgramOfficeFileItem>(
            OvProgramSingleFile::newRecord(createGuid(), &document), &document, nullptr);
        layer->addFile(file);
        files.push_back(file);
        OvMsgEngine::instance()->sendMessage(OvProgramFileArgPage::CurrentFileChanged,
                                             static_cast<OvProgramFileItem *>(file.get()), false);
        turn();
        return file.get();
    }
    // The pages the relayed page commands asked for.
    QList<int> pagesAsked()
    {
        QList<int> asked;
        for (const auto &sent : network.sent) {
            if (sent.typeId != 244)
                continue;
            OvContentArgReader reader(sent.pack);
            reader.guid();
            asked << reader.integer();
        }
        network.sent.clear();
        return asked;
    }
    void typePage(const QString &text)
    {
        QLineEdit *edit = page->form()->lineEdit_page;
        edit->setText(text);
        emit edit->editingFinished();
    }

    OvRecordingStationNetwork network;
    OvProgramItem program{createGuid(), QStringLiteral("文档")};
    std::shared_ptr<OvProgramLayerItem> layer;
    std::vector<std::shared_ptr<OvProgramFileItem>> files;
    QStackedWidget stack;
    OvProgramFileArgPage *page = nullptr;
};

TEST_F(OfficePageTest, ThePageEditGoesToTheClampedPageAndADocumentWithoutPagesGetsNoCommand)
{
    CountedDocument document(10);
    show(document);
    EXPECT_FALSE(page->form()->frame_pageTurning->isHidden()) << "an office file turns pages";
    EXPECT_FALSE(page->form()->frame_startPage->isHidden());
    const struct
    {
        const char *typed;
        int asked;
        const char *shown;
    } cases[] = {{"0", 0, "1"}, {"4", 3, "4"}, {"99", 9, "10"}};
    for (const auto &entry : cases) {
        typePage(QLatin1String(entry.typed));
        EXPECT_EQ(pagesAsked(), QList<int>{entry.asked}) << entry.typed;
        EXPECT_EQ(page->form()->lineEdit_page->text(), QLatin1String(entry.shown)) << entry.typed;
    }

    CountedDocument empty(0);
    show(empty);
    typePage(QStringLiteral("3"));
    EXPECT_TRUE(pagesAsked().isEmpty()) << "a document without pages has no page to go to";
}

} // namespace ProgramFileArgPageOfficeCases
