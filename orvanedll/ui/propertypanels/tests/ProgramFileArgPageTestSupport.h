#pragma once
// What the program-file page suites share: a program with one layer whose
// files show real media made by ffmpeg, the page bound through the program
// editor's message, and the commands the page relays to the peer stations
// read back as (type, mask, record).
#include "PropertyPanelsTestSupport.h"

#include "../../../media/tests/MediaFixtures.h"
#include "../../../programs/tests/CoreStage.h"

#include "ui/propertypanels/OvProgramFileArgPage.h"

#include "commands/OvContentArgReader.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "support/OvRecordingStationNetwork.h"
#include "commands/ProgramFileLock.h"
#include "commands/ProgramFileRemove.h"
#include "commands/ProgramFileAddEffectEx.h"
#include "commands/ProgramFileEnableEffect.h"
#include "commands/ProgramFileModifyEffectEx.h"
#include "commands/ProgramFileRemoveEffect.h"
#include "command/OvCommandManager.h"

#include "msgbus/OvMsgEngine.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace ProgramFileArgPageTest {

using namespace PropertyPanelsTest;

struct Sent
{
    int type = 0;
    qint64 mask = 0;
    st_ProgramFileInfoStru record;
    int volume = -1;
};

// A media file of the size made by ffmpeg: a picture, a clip of the seconds
// or a tone.
inline QString makeSized(const QString &folder, const QString &name, const QString &source, bool still)
{
    const QString path = QDir(folder).filePath(name);
    QStringList arguments{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                          QStringLiteral("lavfi"), QStringLiteral("-i"), source};
    if (still)
        arguments << QStringLiteral("-frames:v") << QStringLiteral("1");
    return runFfmpeg(arguments, path);
}

struct ArgPageTest : PanelTest
{
    void SetUp() override
    {
        QString error;
        player = OvTest::PlayerCoreLibrary::player(&error);
        if (!player)
            GTEST_SKIP() << "no player core: " << qPrintable(error);
        OvVideoPlayerLoader::install(&loader);
        PanelTest::SetUp();
        stage = std::make_unique<ProgramTest::CoreStage>(player, 640, 360);
        ASSERT_TRUE(program.createProgCoreObj(player));
        program.open(stage.get(), true);
        stack = std::make_unique<QStackedWidget>();
        page = new OvProgramFileArgPage(stack.get());
        stack->addWidget(page);
        stack->resize(533, 900);
        stack->show();
        // On a bare X server no window manager activates the window: it
        // asks for the focus itself once it is on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
        stack->activateWindow();
        QApplication::setActiveWindow(stack.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(stack.get()));
        layer = program.addLayer(createGuid(), QStringLiteral("layer"), 0);
    }
    void TearDown() override
    {
        if (!player)
            return;
        bind(nullptr);
        stack.reset();
        // The files give their media back before the libraries go.
        files.clear();
        layer.reset();
        program.clearLayer();
        program.endRender();
        PanelTest::TearDown();
        OvVideoPlayerLoader::install(nullptr);
    }
    OvMediaItemBase *addSized(const QString &name, int type, const QString &source, const QString &suffix)
    {
        const QString path = makeSized(dir.path(), name + suffix, source, type == MT_Picture);
        EXPECT_FALSE(path.isEmpty()) << "ffmpeg made no " << name.toStdString();
        OvMediaItemBase *item = manager.addMediaFile(media, name, type, path, QFileInfo(path).size());
        settle();
        return item;
    }
    // A file of the media (a plain file of the kind without one) placed on
    // the layer, its record as the program editor makes it, then `tweak`.
    OvProgramFileItem *place(OvMediaItemBase *item, int kind = 0,
                             const std::function<void(st_ProgramFileInfoStru &)> &tweak = {})
    {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), item);
        if (!item) {
            record.type = kind;
            record.name = QStringLiteral("列表");
        }
        record.position = OvPointRectGeometry::rectAt(100, 50, 320, 180);
        if (tweak)
            tweak(record);
        auto file = OvProgramFileKinds::makeFile(record, item, nullptr);
        EXPECT_TRUE(program.addProgFile(layer.get(), file, true));
        files.push_back(file);
        return file.get();
    }
    void bind(OvProgramFileItem *file)
    {
        OvMsgEngine::instance()->sendMessage(OvProgramFileArgPage::CurrentFileChanged, file, false);
        turn();
    }
    OvProgramFileArgPageForm &ui() { return *page->form(); }
    // The commands relayed since the last call.
    QList<Sent> takeSent()
    {
        QList<Sent> list;
        for (const OvRecordingStationNetwork::SentCommand &command : network.sent) {
            Sent sent;
            sent.type = command.typeId;
            OvContentArgReader reader(command.pack);
            if (command.typeId == 516) {
                reader.text();
                sent.record.fromPack(reader.record());
                sent.mask = reader.int64();
            } else if (command.typeId == 514) {
                reader.text();
                sent.volume = reader.integer();
            }
            list << sent;
        }
        network.sent.clear();
        return list;
    }
    static QList<int> types(const QList<Sent> &sent)
    {
        QList<int> list;
        for (const Sent &one : sent)
            list << one.type;
        return list;
    }

    IVideoPlayerCOM *player = nullptr;
    MediaTest::RealPlayerLoader loader;
    OvRecordingStationNetwork network;
    std::unique_ptr<ProgramTest::CoreStage> stage;
    OvProgramItem program{createGuid(), QStringLiteral("节目")};
    std::shared_ptr<OvProgramLayerItem> layer;
    std::vector<std::shared_ptr<OvProgramFileItem>> files;
    std::unique_ptr<QStackedWidget> stack;
    OvProgramFileArgPage *page = nullptr;
};

} // namespace ProgramFileArgPageTest
