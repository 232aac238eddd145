// Program files are made by the creator registered for their media type:
// every kind the media types name, the single file for types without a
// creator of their own, the saved record and shared core of a rebuilt file,
// and the virtual kind's screen.
#include "programs/OvPlayListFileItem.h"
#include "programs/OvProgramCountDownFile.h"
#include "programs/OvProgramDebugItem.h"
#include "programs/OvProgramDeviceFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramLotteryItem.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvProgramVirtualFileItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/st_VirtualMediaStru.h"
#include "ProgramTestMedia.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ProgramTest;

namespace {

template <class Kind>
bool isKind(OvProgramFileItem *file)
{
    return dynamic_cast<Kind *>(file) != nullptr;
}

// Exactly a single file: none of the kinds derived from it.
bool isPlainSingle(OvProgramFileItem *file)
{
    return typeid(*file) == typeid(OvProgramSingleFile);
}

} // namespace

TEST(ProgramFileCreators, EveryMediaTypeGetsItsKind)
{
    const struct
    {
        int type;
        const char *kind;
        std::function<bool(OvProgramFileItem *)> check;
    } cases[] = {
        {MT_Video, "single", isPlainSingle},
        {MT_Audio, "single (no creator of its own)", isPlainSingle},
        {MT_Picture, "single (no creator of its own)", isPlainSingle},
        {MT_Subtitle, "single (no creator of its own)", isPlainSingle},
        {MT_Capture, "device", isKind<OvProgramDeviceFileItem>},
        {MT_Debug, "debug", isKind<OvProgramDebugItem>},
        {MT_PlayList, "play list", isKind<OvPlayListFileItem>},
        {MT_PowerPoint, "office", isKind<OvProgramOfficeFileItem>},
        {MT_Word, "office", isKind<OvProgramOfficeFileItem>},
        {MT_Pdf, "office", isKind<OvProgramOfficeFileItem>},
        {MT_Excel, "office", isKind<OvProgramOfficeFileItem>},
        {MT_CountDown, "count-down", isKind<OvProgramCountDownFile>},
        {MT_PositiveTime, "count-up", isKind<OvProgramCountDownFile>},
        {MT_Lottery, "lottery", isKind<OvProgramLotteryItem>},
        {MT_Virtual, "virtual", isKind<OvProgramVirtualFileItem>},
    };
    for (const auto &c : cases) {
        StandInMedia media(c.type);
        const st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(QStringLiteral("{file}"), &media);
        auto file = OvProgramFileKinds::makeFile(record, &media, nullptr);
        ASSERT_NE(file, nullptr) << "type 0x" << std::hex << c.type;
        EXPECT_TRUE(c.check(file.get())) << "type 0x" << std::hex << c.type << " should be " << c.kind;
        EXPECT_NE(file->coreObj(), nullptr) << "type 0x" << std::hex << c.type << " took a core of its media";
        EXPECT_EQ(file->guid(), QStringLiteral("{file}"));
    }
}

TEST(ProgramFileCreators, ARebuiltFileKeepsItsSavedRecordAndSharesTheCore)
{
    StandInMedia media(MT_Lottery);
    st_ProgramFileInfoStru saved = OvProgramSingleFile::newRecord(QStringLiteral("{saved}"), &media);
    saved.name = QStringLiteral("as saved");
    saved.offsettime = 1234;
    saved.lotteryDisplayMode = 1;
    auto first = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(QStringLiteral("{first}"), &media),
                                              &media, nullptr);
    auto *firstSingle = dynamic_cast<OvProgramSingleFile *>(first.get());
    ASSERT_NE(firstSingle, nullptr);
    const int madeBefore = media.made;
    auto file = OvProgramFileKinds::makeFile(saved, &media, firstSingle->core());
    ASSERT_TRUE(isKind<OvProgramLotteryItem>(file.get()));
    EXPECT_EQ(file->record().name, QStringLiteral("as saved"));
    EXPECT_EQ(file->record().offsettime, 1234);
    EXPECT_EQ(file->record().lotteryDisplayMode, 1) << "a rebuilt lottery keeps its saved mode";
    EXPECT_EQ(dynamic_cast<OvProgramSingleFile *>(file.get())->core(), firstSingle->core());
    EXPECT_EQ(media.made, madeBefore) << "the shared core is taken, no new one made";

    // Called by type outside a rebuild, the creator makes a new file of the media.
    std::unique_ptr<OvProgramFileItemBase> fresh(
        OvMediaTypeRegistry::instance()->createProgramFile(MT_Lottery, QStringLiteral("{fresh}"), &media));
    auto *made = dynamic_cast<OvProgramFileItem *>(fresh.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->guid(), QStringLiteral("{fresh}"));
    EXPECT_EQ(made->record().name, media.record()->name);
    EXPECT_EQ(made->record().lotteryDisplayMode, 0);
}

TEST(ProgramFileCreators, AVirtualFileNamesTheScreenOfItsMedia)
{
    StandInMedia media(MT_Virtual);
    auto record = std::dynamic_pointer_cast<st_VirtualMediaStru>(media.record());
    ASSERT_NE(record, nullptr) << "virtual media carries the virtual record";
    record->screenID = QStringLiteral("{screen-1}");
    auto file = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(QStringLiteral("{v}"), &media), &media,
                                             nullptr);
    auto *virtualFile = dynamic_cast<OvProgramVirtualFileItem *>(file.get());
    ASSERT_NE(virtualFile, nullptr);
    EXPECT_EQ(virtualFile->screenId(), QStringLiteral("{screen-1}"));
    EXPECT_EQ(virtualFile->mediaType(), unsigned(MT_Virtual));
}

namespace {

// Media whose files start playing from a point inside it.
class StartingMedia : public StandInMedia
{
public:
    StartingMedia(int type, qint64 start) : StandInMedia(type), m_start(start) {}
    qint64 startPosition() const override { return m_start; }

private:
    qint64 m_start;
};

} // namespace

TEST(ProgramFileCreators, TimedFilesSeekToTheMediaStartWhenTheirCoreReportsItOpened)
{
    const struct
    {
        int type;
        qint64 start;
        bool seeks;
    } cases[] = {
        {MT_Video, 2500, true}, {MT_Audio, 700, true}, {MT_Video, 0, false}, {MT_Picture, 2500, false},
    };
    for (const auto &c : cases) {
        StartingMedia media(c.type, c.start);
        auto file = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(QStringLiteral("{s}"), &media),
                                                 &media, nullptr);
        auto *single = dynamic_cast<OvProgramSingleFile *>(file.get());
        ASSERT_NE(single, nullptr);
        OvStandInFileRender *core = standIn(single->core());
        const int before = core->count("Seek(");
        // The core's report, as the player binding hands it over.
        int opened = PS_OPENED;
        single->notify(single->core(), opened);
        const bool sought = core->count("Seek(" + std::to_string(c.start) + ",") > 0;
        EXPECT_EQ(core->count("Seek(") - before, c.seeks ? 1 : 0);
        EXPECT_EQ(sought, c.seeks) << "type 0x" << std::hex << c.type << std::dec << " start " << c.start;
        if (c.seeks) {
            EXPECT_EQ(file->cachedPosition(), c.start);
        }
    }
}
