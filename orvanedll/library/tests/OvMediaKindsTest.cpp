// The media kinds tables: kinds by extension and by what the real player core
// finds in a file, the file-dialog filters, the trait words and the names.
#include "library/OvMediaKinds.h"
#include "media/E_MediaType.h"
#include "media/OvVideoPlayerLoader.h"

#include "support/OvTestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// The player binding's place, taken by the media-information reader of the
// built player core.
class FileInfoLoader : public OvVideoPlayerLoader
{
public:
    FileInfoLoader()
    {
        const QByteArray path = (OvTest::playerCoreLibraryPath()).toLocal8Bit();
        m_handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle)
            m_reader = reinterpret_cast<GetFileInfoFn>(dlsym(m_handle, "GetFileInfo"));
    }
    GetFileInfoFn fileInfoReader() override { return m_reader; }

private:
    void *m_handle = nullptr;
    GetFileInfoFn m_reader = nullptr;
};

bool makeMedia(const QString &path, const QStringList &input)
{
    QStringList arguments{"-nostdin", "-loglevel", "error", "-y"};
    arguments << input << path;
    return QProcess::execute(QStringLiteral("ffmpeg"), arguments) == 0;
}

TEST(MediaKinds, KindsByExtensionIgnoreCase)
{
    struct Case
    {
        const char *path;
        int kind;
    } cases[] = {
        {"/m/clip.MP4", MT_Video},     {"/m/a.b/song.dtshd", MT_Audio}, {"/m/deck.PPTX", MT_PowerPoint},
        {"/m/photo.Jpeg", MT_Picture}, {"/m/sheet.wks", MT_Excel},       {"/m/report.pdf", MT_Pdf},
        {"/m/letter.docx", MT_Word},   {"/m/film.webm", MT_Video},       {"C:\\m\\x.flac", MT_Audio},
        {"/m/tv.ts", MT_Video},
    };
    for (const Case &test : cases)
        EXPECT_EQ(OvMediaKinds::mediaTypeOfFile(QString::fromUtf8(test.path)), test.kind) << test.path;
}

// The in-place look-up keeps its last answer: runs of one extension, changes
// of case, other extensions and none in between all find the table's kind.
TEST(MediaKinds, InPlaceExtensionsFindTheKindsOfTheirCopies)
{
    const char *sequence[] = {"mp4", "mp4", "MP4", "mp4", "jpeg", "", "", "mp4", "nosuch", "nosuch", "flac", "Mp4"};
    for (int round = 0; round < 2; ++round)
        for (const char *text : sequence) {
            const QString suffix = QString::fromLatin1(text);
            EXPECT_EQ(OvMediaKinds::mediaTypeOfSuffix(QStringView(suffix)), OvMediaKinds::mediaTypeOfSuffix(suffix))
                << text;
        }
    EXPECT_EQ(OvMediaKinds::mediaTypeOfSuffix(QStringView(u"MP4")), MT_Video);
    EXPECT_EQ(OvMediaKinds::mediaTypeOfSuffix(QStringView()), MT_None);
    EXPECT_EQ(OvMediaKinds::mediaTypeOfSuffix(QStringView(u"nosuch")), MT_None);
}

TEST(MediaKinds, KindsByContentComeFromThePlayerCore)
{
    FileInfoLoader loader;
    ASSERT_NE(loader.fileInfoReader(), nullptr) << "libMediaPlayCore.so not built";
    OvVideoPlayerLoader::install(&loader);
    QTemporaryDir dir;
    const QString sound = dir.filePath("sound.bin");
    const QString picture = dir.filePath("film.dat");
    const QString junk = dir.filePath("junk.xyz");
    ASSERT_TRUE(makeMedia(sound, {"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "pcm_s16le", "-f", "wav"}));
    ASSERT_TRUE(makeMedia(picture, {"-f", "lavfi", "-i", "testsrc2=size=64x48:duration=1", "-f", "lavfi", "-i",
                                    "sine=duration=1", "-shortest", "-c:v", "mpeg4", "-c:a", "aac", "-f", "matroska"}));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\x5a'));
    file.close();

    struct Case
    {
        QString path;
        int kind;
    } cases[] = {
        {sound, MT_Audio},
        {picture, MT_Video}, // video wins over its sound
        {junk, MT_None},
        {dir.filePath("missing.bin"), MT_None},
    };
    for (const Case &test : cases)
        EXPECT_EQ(OvMediaKinds::mediaTypeOfFile(test.path), test.kind) << test.path.toStdString();
    OvVideoPlayerLoader::install(nullptr);
    // Without a player core an unknown extension has no kind.
    EXPECT_EQ(OvMediaKinds::mediaTypeOfFile(sound), MT_None);
}

TEST(MediaKinds, FiltersCoverEveryExtensionInTableOrder)
{
    QStringList filters = OvMediaKinds::supportedFileFilters();
    ASSERT_EQ(filters.size(), 61);
    EXPECT_EQ(filters.first(), "*.mp4");
    EXPECT_EQ(filters.last(), "*.wks");
    EXPECT_EQ(filters.indexOf("*.mp3"), 25);
    EXPECT_EQ(filters.removeDuplicates(), 0);
    EXPECT_EQ(OvMediaKinds::kindsWithSuffixes(),
              (QList<int>{MT_Video, MT_Audio, MT_Picture, MT_PowerPoint, MT_Word, MT_Pdf, MT_Excel}));
    EXPECT_EQ(OvMediaKinds::fileSuffixesOfType(MT_PowerPoint), (QStringList{"ppt", "pptx"}));
    EXPECT_TRUE(OvMediaKinds::fileSuffixesOfType(MT_ScreenShot).isEmpty());
}

TEST(MediaKinds, TraitWordsByType)
{
    struct Case
    {
        int type, traits;
        bool trait0, trait1;
    } cases[] = {
        {MT_Video, 235, true, true},       {MT_PlayList, 235, true, true},  {MT_Audio, 40, false, false},
        {MT_Picture, 75, true, true},      {MT_Browser, 195, true, true},   {MT_Subtitle, 260, false, false},
        {MT_Lottery, 260, false, false},   {MT_Http, 227, true, true},      {MT_Excel, 83, true, true},
        {MT_Virtual, 67, true, true},      {MT_BoxBody, 327, true, true},   {MT_Spout, 203, true, true},
        {MT_PrePlan, 0, false, false},     {MT_Program, 0, false, false},   {MT_Effect, 0, false, false},
        {MT_None, 0, false, false},        {0x3, 0, false, false},
    };
    for (const Case &test : cases) {
        EXPECT_EQ(OvMediaKinds::typeTraits(test.type), test.traits) << std::hex << test.type;
        EXPECT_EQ(OvMediaKinds::typeHasTrait0(test.type), test.trait0) << std::hex << test.type;
        EXPECT_EQ(OvMediaKinds::typeHasTrait1(test.type), test.trait1) << std::hex << test.type;
    }
    EXPECT_TRUE(OvMediaKinds::typeTraits(MT_Audio) & OvMediaKinds::HasSound);
    EXPECT_FALSE(OvMediaKinds::typeTraits(MT_Picture) & OvMediaKinds::HasSound);
}

TEST(MediaKinds, NamesAndIcons)
{
    EXPECT_EQ(OvMediaKinds::mediaTypeName(MT_Video), QStringLiteral("视频"));
    EXPECT_EQ(OvMediaKinds::mediaTypeName(MT_Ndi), "NDI");
    EXPECT_EQ(OvMediaKinds::mediaTypeName(MT_Word), "WORD");
    EXPECT_EQ(OvMediaKinds::mediaTypeName(MT_Program), QStringLiteral("子节目"));
    for (int nameless : {int(MT_Entrance), int(MT_Effect), int(MT_Virtual), 0})
        EXPECT_TRUE(OvMediaKinds::mediaTypeName(nameless).isEmpty()) << nameless;
    EXPECT_EQ(OvMediaKinds::groupTypeName(512), QStringLiteral("临时库"));
    EXPECT_TRUE(OvMediaKinds::groupTypeName(32).isEmpty());
    EXPECT_EQ(OvMediaKinds::endModeName(1), QStringLiteral(" 定格在最后一帧"));
    EXPECT_TRUE(OvMediaKinds::endModeName(5).isEmpty());
    EXPECT_EQ(OvMediaKinds::playModeName(2), QStringLiteral(" 播放指定次数"));
    EXPECT_TRUE(OvMediaKinds::playModeName(3).isEmpty());
    EXPECT_EQ(OvMediaKinds::endModeIcon(3), ":/prePlanInfo/Resources/prePlanInfo/btn_tiaozhuan_nor.png");
    EXPECT_TRUE(OvMediaKinds::endModeIcon(4).isEmpty());
    EXPECT_TRUE(OvMediaKinds::endModeIcon(-1).isEmpty());
}

TEST(MediaKinds, FixedKeysAndIds)
{
    EXPECT_EQ(OvMediaKinds::kvKeys(), (QStringList{"Alt+1", "Alt+2", "Alt+3"}));
    EXPECT_EQ(OvMediaKinds::mainKvGroupId(), "{70A9AC15-202B-45C7-9183-E3028301B86D}");
    EXPECT_EQ(OvMediaKinds::kvPictureGroupId(), "{L5E17BEA-B0BW-4CC6-81F8-F22B9D9F2EB0}");
    const QStringList &parts = OvMediaKinds::splitPartIds();
    ASSERT_EQ(parts.size(), 20);
    EXPECT_EQ(parts.at(0), "{0CBAC6A5-4A88-4F4E-8153-A761062E6B98}");
    EXPECT_EQ(parts.at(10), "{50CAFC50-73BE-4E69-8C19-98A02EDDCE69}");
    EXPECT_EQ(parts.at(19), "{C932C10C-E0E7-4890-A6EC-88D2E653AAA1}");
    QStringList unique = parts;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

} // namespace
