// A placed file's look comes back with its program: a picture saved at half
// opacity, mirrored, clipped and locked is shown so on the real player core's
// canvas when its program is opened again from the saved pack, and its
// rectangle refuses edits; its saved effects are drawn again; a cut fades
// the file in to its own opacity and leaves the core with its picture
// settings; a file whose media has gone, or with an effect this build lacks,
// is rebuilt with the rest of its record and says once what it lacks.
#include "../../media/tests/CanvasReadBack.h"
#include "../../media/tests/MediaTestSupport.h"
#include "CoreStage.h"

#include "OvHostProgramRegistry.h"

#include "media/OvEffectTypes.h"
#include "media/OvImageMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileLook.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramPackNames.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderCutController.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "support/OvEffectPack.h"
#include "support/OvLogCapture.h"
#include "support/OvProgramFilePack.h"
#include "support/OvWaitUntil.h"

#include "interfaces/IOrvaneRenderItem.h"
#include "datapack/OvDataPackXml.h"
#include "safeobject/OvGuid.h"

#include <QImage>
#include <QXmlStreamWriter>

#include <algorithm>

using OvPointRectGeometry::rectAt;

namespace {

constexpr int kLookCanvasWidth = 320;
constexpr int kLookCanvasHeight = 180;
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 90;

// Read back as a project file is read; null when the text is not sound.
OvDataPack readText(const QString &text)
{
    OvDataPack read;
    return OvDataPackXml::readDocument(text.toUtf8(), read) ? read : OvDataPack();
}

// Written as a save writes a live tree: from a copy read through its binders.
QString xmlOf(const OvDataPack &pack)
{
    QString text;
    QXmlStreamWriter writer(&text);
    OvDataPack::writeXml(writer, pack.clone());
    return text;
}

// The saved look: half opacity, mirrored left to right, a quarter of the
// picture clipped off its left side (stretched over the rectangle), locked.
void giveSavedLook(st_ProgramFileInfoStru &record)
{
    record.fAlpha = 0.5f;
    record.hMirror = true;
    record.clipLeft = kPictureWidth / 4;
    record.clipStretch = true;
    record.locked = true;
}

struct ProgramFileLookTest : MediaTest::CoreReadBackTest
{
    void SetUp() override
    {
        MediaTest::CoreReadBackTest::SetUp();
        if (!player)
            return;
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        stage = std::make_unique<ProgramTest::CoreStage>(player, kLookCanvasWidth, kLookCanvasHeight);
    }
    void TearDown() override
    {
        if (!player)
            return;
        if (program) {
            program->close();
            manager->removeProgram(program);
        }
        stage.reset();
        manager->setRegistry(nullptr);
        MediaTest::CoreReadBackTest::TearDown();
    }
    // Red on the left half, blue on the right.
    QString halvesPicture()
    {
        QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = kPictureWidth / 2; x < kPictureWidth; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        const QString path = dir.filePath(QStringLiteral("halves.png"));
        return picture.save(path) ? path : QString();
    }
    // A saved program with one layer holding the file pack, read back from
    // XML as a project opens it, and opened on the stage.
    OvProgramItem *reopen(const OvDataPack &filePack)
    {
        OvDataPack saved = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("look"), {createGuid()});
        saved.child(OvProgramPackNames::layerList).firstChild().appendChild(filePack);
        program = manager->createProgram(MediaTest::throughXml(saved));
        if (!program || !program->createProgCoreObj(player))
            return nullptr;
        program->open(stage.get(), true);
        return program;
    }
    // The halves picture saved with giveSavedLook's settings and reopened;
    // null (with a failure) when any step fails.
    OvProgramFileItem *reopenSavedLook()
    {
        const QString path = halvesPicture();
        if (path.isEmpty())
            return nullptr;
        picture = std::make_unique<OvImageMediaItem>(createGuid(), path);
        if (!picture->initialize())
            return nullptr;
        OvDataPack filePack = OvTest::programFilePack(picture.get(), rectAt(0, 0, kPictureWidth, kPictureHeight));
        st_ProgramFileInfoStru record;
        record.fromPack(filePack);
        giveSavedLook(record);
        record.toPack(filePack);
        OvProgramFileItem *file = reopen(filePack) ? onlyFile() : nullptr;
        return file && file->renderRect() && file->renderRect()->renderItem() ? file : nullptr;
    }
    // The program reopened from the saved text, as a project opens it.
    OvProgramItem *reopenText(const QString &text)
    {
        program = manager->createProgram(readText(text));
        if (!program || !program->createProgCoreObj(player))
            return nullptr;
        program->open(stage.get(), true);
        return program;
    }
    void closeProgram()
    {
        program->close();
        manager->removeProgram(program);
        program = nullptr;
    }
    OvProgramFileItem *onlyFile() const
    {
        const QList<OvProgramFileItem *> files = program ? program->getAllFiles(-1) : QList<OvProgramFileItem *>();
        return files.size() == 1 ? files.first() : nullptr;
    }

    OvProgramManager *manager = OvProgramManager::instance();
    std::unique_ptr<ProgramTest::CoreStage> stage;
    std::unique_ptr<OvImageMediaItem> picture;
    OvProgramItem *program = nullptr;
};

} // namespace

TEST_F(ProgramFileLookTest, AReopenedFileShowsItsSavedOpacityMirrorAndClipAndStaysLocked)
{
    OvProgramFileItem *file = reopenSavedLook();
    ASSERT_NE(file, nullptr);
    OvRenderRectBase *rect = file->renderRect();
    EXPECT_TRUE(rect->isLocked()) << "the canvas editor refuses to drag it";
    VIDEO_PROPERTY shown{};
    ASSERT_EQ(rect->renderItem()->GetVideoProperty(&shown), S_OK);
    EXPECT_FLOAT_EQ(shown.alpha, 0.5f);
    EXPECT_FLOAT_EQ(shown.clipLeft, float(kPictureWidth / 4));
    ASSERT_EQ(program->play(0), S_OK);

    // Mirrored, the blue half comes first; clipped by a quarter and
    // stretched, it reaches two thirds of the way; at half opacity over the
    // black canvas each colour is at half strength.
    struct Probe { int x; QRgb colour; const char *why; };
    const Probe probes[] = {{20, qRgb(0, 0, 128), "mirrored: blue on the left"},
                            {90, qRgb(0, 0, 128), "clipped: the blue half stretched past the middle"},
                            {140, qRgb(128, 0, 0), "the red half on the right"},
                            {240, qRgb(0, 0, 0), "nothing placed there"}};
    const QString shot = dir.filePath(QStringLiteral("look.png"));
    QImage canvas;
    OvTest::turnEventsUntil(
        [&] {
            canvas = stage->readBack(shot);
            return !canvas.isNull()
                   && std::all_of(std::begin(probes), std::end(probes), [&](const Probe &p) {
                          return MediaTest::nearColour(canvas.pixel(p.x, kPictureHeight / 2), p.colour);
                      });
        },
        30000);
    ASSERT_FALSE(canvas.isNull());
    for (const Probe &probe : probes)
        EXPECT_TRUE(MediaTest::nearColour(canvas.pixel(probe.x, kPictureHeight / 2), probe.colour))
            << probe.why << ": " << std::hex << canvas.pixel(probe.x, kPictureHeight / 2);
    if (qEnvironmentVariableIsSet("OV_KEEP_SHOTS"))
        canvas.save(qEnvironmentVariable("OV_KEEP_SHOTS") + QStringLiteral("/file-look.png"));
}

TEST_F(ProgramFileLookTest, ACutFadesAFileInToItsOwnOpacityAndLeavesItsPictureOnTheCore)
{
    OvProgramFileItem *file = reopenSavedLook();
    ASSERT_NE(file, nullptr);
    OvRenderRectBase *rect = file->renderRect();
    IOrvaneRenderItem *item = rect->renderItem();

    // The item's picture drifts during the switch (the core applies what
    // the fade hands back); the end of the fade puts the file's back.
    VIDEO_PROPERTY drifted{};
    drifted.alpha = 1.0f;
    ASSERT_EQ(item->SetVideoProperty(&drifted), S_OK);
    rect->info().switchFlag = st_RenderRectInfo::SwitchIn;
    OvRenderCutController *controller = OvRenderCutController::instance();
    bool done = false;
    controller->addEffect(rect, 1000, {});
    ASSERT_TRUE(controller->setBaseTime(5000));
    controller->start([&] { done = true; });
    SWITCH_EFFECT_STATE out{};
    ASSERT_TRUE(controller->notifyRenderObject(item, 0, 5600, &out));
    EXPECT_NEAR(out.videoProperty.alpha, 0.25f, 1e-4) << "half way to the file's own half opacity";
    ASSERT_TRUE(controller->notifyRenderObject(item, 0, 6200, &out));
    EXPECT_NEAR(out.videoProperty.alpha, 0.5f, 1e-4) << "the fade ends at the file's opacity, not at 1";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 5000));
    VIDEO_PROPERTY after{};
    ASSERT_EQ(item->GetVideoProperty(&after), S_OK);
    EXPECT_FLOAT_EQ(after.alpha, 0.5f);
    EXPECT_FLOAT_EQ(after.clipLeft, float(kPictureWidth / 4)) << "the clip is put back with the opacity";
    EXPECT_FLOAT_EQ(rect->switchEffector(RenderSwitchFadeInOut)->currentAlpha(), 0.5f);
}

TEST_F(ProgramFileLookTest, AFileWhoseMediaWentIsRebuiltWithTheRestOfItsRecordAndSaysSoOnce)
{
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.name = QStringLiteral("gone.png");
    record.resourceid = createGuid();   // no media item answers it
    record.position = rectAt(10, 10, 80, 45);
    record.locked = true;
    record.fAlpha = 0.5f;
    OvDataPack effect;
    effect.setName(QStringLiteral("effect"));
    effect.setValue(QStringLiteral("type"), 9999);   // a kind no build draws
    record.effects.appendChild(effect);
    OvDataPack filePack;
    filePack.setName(OvProgramPackNames::file);
    record.toPack(filePack);

    OvTest::LogCapture log;
    ASSERT_NE(reopen(filePack), nullptr);
    OvProgramFileItem *file = onlyFile();
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->renderRect(), nullptr) << "the file keeps its place on the canvas";
    EXPECT_TRUE(file->renderRect()->isLocked());
    EXPECT_FLOAT_EQ(file->record().fAlpha, 0.5f) << "nothing of the record is lost";
    const QStringList lines = log.linesContaining(file->guid());
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.first().contains(QStringLiteral("media"))) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(QStringLiteral("effect 9999"))) << lines.first().toStdString();
    EXPECT_EQ(OvProgramFileLook::unapplied(file).size(), 2);
}

TEST_F(ProgramFileLookTest, AReopenedFileDrawsItsSavedEffectsOnceAndKeepsOnesThisBuildLacks)
{
    constexpr int border = 10;
    constexpr int unbuilt = 9999;
    const QString path = halvesPicture();
    ASSERT_FALSE(path.isEmpty());
    OvImageMediaItem media(createGuid(), path);
    ASSERT_TRUE(media.initialize());
    st_ProgramFileInfoStru record;
    record.fromPack(OvTest::programFilePack(&media, rectAt(0, 0, kPictureWidth, kPictureHeight)));
    record.effects.appendChild(OvTest::effectPack(border, true, {{QStringLiteral("width"), 3}}));
    record.effects.appendChild(OvTest::effectPack(unbuilt, true, {}));
    OvDataPack filePack;
    filePack.setName(OvProgramPackNames::file);
    record.toPack(filePack);

    // The effects area lists the kinds this build draws; the border is one.
    g_EffectStringList().append(OvEffectTypeEntry{border, QStringLiteral("border"), QString(), QString(), {}});
    OvTest::LogCapture log;
    OvProgramItem *reopened = reopen(filePack);
    g_EffectStringList().clear();
    ASSERT_NE(reopened, nullptr);
    OvProgramFileItem *file = onlyFile();
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->renderRect(), nullptr);
    OvRenderEffectObj *drawn = file->renderRect()->renderEffectObj(border);
    ASSERT_NE(drawn, nullptr) << "the saved border is drawn again";
    EXPECT_TRUE(drawn->getEffectEnabled());
    QList<int> saved;
    for (const OvDataPack &effect : file->pack().child(QStringLiteral("Effects")).children())
        saved.append(effect.value(QStringLiteral("type")).toInt());
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (QList<int>{border, unbuilt})) << "each saved once, the unbuilt one kept";
    const QStringList lines = log.linesContaining(file->guid());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("effect 9999"))) << lines.first().toStdString();
    EXPECT_FALSE(lines.first().contains(QStringLiteral("effect 10 "))) << lines.first().toStdString();
    EXPECT_FALSE(lines.first().contains(QStringLiteral("media"))) << lines.first().toStdString();
}

TEST_F(ProgramFileLookTest, ACloneOfAReopenedFileShowsTheSameLook)
{
    OvProgramFileItem *file = reopenSavedLook();
    ASSERT_NE(file, nullptr);
    OvDataPack pack = file->pack().clone();
    pack.setValue(QStringLiteral("guid"), createGuid());
    OvProgramFileItem *clone = file->cloneWithMedia(pack, nullptr, true, QStringLiteral("invalid"));
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->renderRect(), nullptr);
    ASSERT_NE(clone->renderItem(), nullptr);
    EXPECT_TRUE(clone->renderRect()->isLocked());
    VIDEO_PROPERTY shown{};
    ASSERT_EQ(clone->renderItem()->GetVideoProperty(&shown), S_OK);
    EXPECT_FLOAT_EQ(shown.alpha, 0.5f);
    EXPECT_FLOAT_EQ(shown.clipLeft, float(kPictureWidth / 4));
    EXPECT_TRUE(clone->record().hMirror);
}

// A save after a reopen writes what the reopened program was read from: a
// project saved, opened and saved again must not change a byte, or every
// open would rewrite the programs peers compare. (A file written by the
// record's writer comes back in the live file's key order, the order every
// save of a placed file has.)
TEST_F(ProgramFileLookTest, AProgramSavedReopenedAndSavedAgainKeepsEveryByte)
{
    constexpr int border = 10;
    const QString path = halvesPicture();
    ASSERT_FALSE(path.isEmpty());
    OvImageMediaItem media(createGuid(), path);
    ASSERT_TRUE(media.initialize());
    OvDataPack written = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("look"), {createGuid()});
    for (int i = 0; i < 3; ++i) {
        st_ProgramFileInfoStru record;
        record.fromPack(OvTest::programFilePack(&media, rectAt(10 * i, 5 * i, kPictureWidth, kPictureHeight)));
        giveSavedLook(record);
        record.soundChannelArray = QBitArray(2, i == 1);
        record.effects.appendChild(OvTest::effectPack(border, true, {{QStringLiteral("width"), 3}}));
        OvDataPack filePack;
        filePack.setName(OvProgramPackNames::file);
        record.toPack(filePack);
        written.child(OvProgramPackNames::layerList).firstChild().appendChild(filePack);
    }
    g_EffectStringList().append(OvEffectTypeEntry{border, QStringLiteral("border"), QString(), QString(), {}});
    ASSERT_NE(reopenText(xmlOf(written)), nullptr);
    ASSERT_EQ(program->getAllFiles(-1).size(), 3);
    const QString saved = xmlOf(program->bindData());
    closeProgram();
    ASSERT_NE(reopenText(saved), nullptr);
    const QString savedAgain = xmlOf(program->bindData());
    g_EffectStringList().clear();
    EXPECT_EQ(savedAgain.toStdString(), saved.toStdString());

    // Nothing of the written records is lost or changed on the way.
    const OvDataPack files = readText(saved).child(OvProgramPackNames::layerList).firstChild();
    const OvDataPack sources = written.child(OvProgramPackNames::layerList).firstChild();
    ASSERT_EQ(files.childCount(), sources.childCount());
    for (int i = 0; i < files.childCount(); ++i) {
        const OvDataPack source = sources.childAt(i);
        for (const auto &entry : source.values())
            EXPECT_EQ(files.childAt(i).valueText(entry.key), source.valueText(entry.key)) << entry.key.toStdString();
        EXPECT_EQ(files.childAt(i).values().size(), source.values().size());
    }
}
