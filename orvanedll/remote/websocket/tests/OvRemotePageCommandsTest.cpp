// Office page turns of the remote client: which programs' documents a
// request pages, a document shown by two files paged once, and one file
// named by its GUID.
#include "RemoteCommandsFixture.h"

#include "commands/GlobalCtrlIds.h"
#include "media/E_MediaType.h"
#include "media/OvOfficeMedia.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"

#include "OvHostProgramRegistry.h"

#include <QUuid>

namespace {

// A document that keeps its page turns ("+" next, "-" previous).
struct PagedDocument : OvOfficeMedia
{
    explicit PagedDocument(int type) : OvOfficeMedia(type, QUuid::createUuid().toString(), QStringLiteral("/docs/a.pdf")) {}
    int pageCount() const override { return 9; }
    void updateFromPack(const OvDataPack &) override {}
    void previousPage() override { turns += QLatin1Char('-'); }
    void nextPage() override { turns += QLatin1Char('+'); }
    QString turns;
};

class PageTest : public RemoteCommandsTest
{
protected:
    void SetUp() override
    {
        RemoteCommandsTest::SetUp();
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
    }
    void TearDown() override
    {
        for (OvProgramItem *program : programs->programs())
            program->close();
        programs->setRegistry(nullptr);
        RemoteCommandsTest::TearDown();
    }
    // A program on the real stage showing the documents, one file each.
    OvProgramItem *showing(const QList<OvMediaItemBase *> &documents)
    {
        OvProgramItem *program = programs->createProgram(OvProgramItem::makeProgramPack(createGuid(), "P", {}));
        program->open(OvStageManager::instance()->stage(CmdImpl::GlobalCtrl::RealStageGuid), true);
        OvProgramLayerItem *layer = program->addLayer(createGuid(), QStringLiteral("L"), 0).get();
        for (OvMediaItemBase *document : documents) {
            auto file = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(createGuid(), document), document, nullptr);
            layer->addFile(file);
            files.append(file.get());
        }
        return program;
    }

    OvProgramManager *programs = OvProgramManager::instance();
    QList<OvProgramFileItem *> files;
};

TEST_F(PageTest, TheRealStagesDocumentsArePagedOnceEachAndOneFileByItsId)
{
    PagedDocument first(MT_Pdf);
    PagedDocument second(MT_PowerPoint);
    PagedDocument third(MT_Excel);
    showing({&first, &first, &second});
    showing({&second, &third});
    const QJsonObject reply =
        parsed(handler.onResponeNextPage(request({{"isGlobalTurnPage", true}, {"onlySetReal", true}})));
    EXPECT_EQ(reply.value("OrvaneMsg").toString(), "OrvaneMsg_NextPage");
    EXPECT_EQ(reply.value("code").toInt(), 1);
    EXPECT_EQ(first.turns, "+") << "two files of one document page it once";
    EXPECT_EQ(second.turns, "+");
    EXPECT_EQ(third.turns, "+");

    // Without the global key only the current canvas's program counts:
    // there is none here.
    handler.onResponePrevPage(request({{"onlySetReal", true}}));
    handler.onResponePrevPage(request({}));
    EXPECT_EQ(first.turns, "+");

    const QJsonObject one = parsed(handler.onResponePrevPage(request({{"isGlobalTurnPage", false}, {"id", files.at(3)->safeId()}})));
    EXPECT_EQ(one.value("OrvaneMsg").toString(), "OrvaneMsg_PrevPage");
    EXPECT_EQ(second.turns, "+-");
    EXPECT_EQ(third.turns, "+");
    for (const QString &id : {createGuid(), QString(), first.safeId()})
        handler.onResponePrevPage(request({{"isGlobalTurnPage", false}, {"id", id}}));
    EXPECT_EQ(first.turns, "+") << "ids that name no office file page nothing";
}

} // namespace
