// The debug file: it watches another file of its program and, when that file
// is removed from its layer, has itself removed by the ordinary command after
// the removal; other removals and unknown GUIDs leave it alone.
#include "programs/OvProgramDebugItem.h"
#include "programs/OvProgramItem.h"

#include "invoker/InvokerHelper.h"
#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvUserOperations.h"
#include "ProgramTestMedia.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace ProgramTest;

namespace {

class RecordingFacade : public OvUserOperations
{
public:
    RecordingFacade() { OvUserOperations::install(this); }
    ~RecordingFacade() override { OvUserOperations::install(nullptr); }
    void removeProgramFile(const QString &guid) override { removed.append(guid); }
    QStringList removed;
};

} // namespace

TEST(OvProgramDebugItem, FollowsItsWatchedFileOutOfTheProgram)
{
    InvokerHelper::initOnLoad();
    RecordingFacade facade;
    StandInMedia clip(MT_Video);
    StandInMedia debug(MT_Debug);
    OvProgramItem program(QStringLiteral("{program}"), QStringLiteral("p"));
    auto layer = program.addLayer(QStringLiteral("{layer}"), QStringLiteral("layer"), 0);
    auto watched = std::make_shared<OvProgramSingleFile>(OvProgramSingleFile::newRecord("{watched}", &clip), &clip);
    auto other = std::make_shared<OvProgramSingleFile>(OvProgramSingleFile::newRecord("{other}", &clip), &clip);
    auto overlay = std::make_shared<OvProgramDebugItem>(OvProgramSingleFile::newRecord("{debug}", &debug), &debug);
    layer->addFile(watched);
    layer->addFile(other);
    layer->addFile(overlay);
    EXPECT_TRUE(overlay->isLoaded());

    overlay->watchFileByGuid(QStringLiteral("{nobody}"));
    EXPECT_EQ(overlay->watchedFile(), nullptr);
    EXPECT_EQ(overlay->record().debugID, QStringLiteral("{nullptr_guid}"));

    overlay->watchFileByGuid(QStringLiteral("{watched}"));
    EXPECT_EQ(overlay->watchedFile(), watched.get());
    EXPECT_EQ(overlay->record().debugID, QStringLiteral("{watched}"));

    // Moving the watched file to another layer is no removal.
    auto second = program.addLayer(QStringLiteral("{layer2}"), QStringLiteral("layer2"), 1);
    second->addFile(watched);
    layer->removeFile(other.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(facade.removed.isEmpty());

    second->removeFile(watched.get());
    EXPECT_TRUE(facade.removed.isEmpty()) << "not during the layer's removal";
    QCoreApplication::processEvents();
    EXPECT_EQ(facade.removed, QStringList({QStringLiteral("{debug}")}));
}
