// The picture source: one sample lasting the play time and an end marker,
// sent again after a seek or a device reset without a new decode.
#include "PictureTestSupport.h"

#include "sources/CImageDecoder.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {
class PictureSource : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("picture.png");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(10, 20, 30));
        ASSERT_TRUE(picture.save(path));
        source = new CImageDecoder();
        ASSERT_TRUE(source->Reset());
        PLAY_PROPERTY property{};
        property.playtime = 10000;
        source->SetPlayProperty(&property);
    }
    void TearDown() override
    {
        source->Close();
        source->Release();
    }
    bool open() { return source->Open(path.toStdWString().c_str()) && source->IsOpened(); }

    QTemporaryDir dir;
    QString path;
    CImageDecoder* source = nullptr;
};

bool hasEnd(const std::vector<SamplePtr>& taken)
{
    return std::any_of(taken.begin(), taken.end(), [](const SamplePtr& s) { return s->endOfStream; });
}
} // namespace

TEST_F(PictureSource, PlayQueuesThePictureForThePlayTimeThenAnEndMarker)
{
    ASSERT_TRUE(open());
    int32_t format = 0, width = 0, height = 0;
    float aspect = 0;
    ASSERT_TRUE(source->GetVideoFormat(&format, &width, &height, &aspect));
    EXPECT_EQ(format, AV_PIX_FMT_BGR24);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    EXPECT_EQ(aspect, 1.0f);
    EXPECT_EQ(source->GetSourceKind(), SOURCE_KIND_LOCAL_FILE);
    EXPECT_EQ(source->GetAudioQueue(), nullptr);
    source->Play();
    EXPECT_EQ(source->GetState(), PS_PLAYING);
    std::vector<SamplePtr> taken = PictureTest::takeUntil(source->GetVideoQueue(), hasEnd);
    ASSERT_EQ(taken.size(), 2u);
    ASSERT_TRUE(taken[0]->frame());
    EXPECT_EQ(taken[0]->position, 0);
    EXPECT_EQ(taken[0]->duration, 10000);
    EXPECT_EQ(taken[0]->frame()->pkt_duration, 10000);
    EXPECT_EQ(taken[0]->frame()->key_frame, 1);
    EXPECT_TRUE(taken[1]->endOfStream);
    EXPECT_EQ(taken[1]->endCode, 0);
    EXPECT_TRUE(source->IsEndOfStream());
}

TEST_F(PictureSource, ASeekResendsThePictureAtThatPositionAfterAFlushMarker)
{
    ASSERT_TRUE(open());
    source->Play();
    ASSERT_TRUE(PictureTest::waitForCount(source->GetVideoQueue(), 2));
    struct Case {
        int64_t seek, duration;
    } cases[] = {{4000, 6000}, {12000, 10000}};
    for (const Case& c : cases) {
        source->Seek(c.seek);
        // Nothing from before the seek stays: the producer empties the queue first.
        CQueue* queue = source->GetVideoQueue();
        ASSERT_TRUE(PictureTest::waitFor([&] {
            CMediaSample* head = nullptr;
            CMediaSample* second = nullptr;
            return !source->IsSeekRequested() && queue->Count() == 3 && queue->Peek(&head, &second) && head->control;
        }));
        std::vector<SamplePtr> taken = PictureTest::take(queue, 3);
        ASSERT_EQ(taken.size(), 3u) << c.seek;
        EXPECT_TRUE(taken[0]->control && taken[0]->flush && taken[0]->controlValue == CONTROL_SEEK);
        ASSERT_TRUE(taken[1]->frame());
        EXPECT_EQ(taken[1]->position, c.seek);
        EXPECT_EQ(taken[1]->duration, c.duration);
        EXPECT_TRUE(taken[2]->endOfStream);
        EXPECT_EQ(source->GetCurrentPosition(), c.seek);
    }
}

TEST_F(PictureSource, PauseDeliversThePictureAsPlayDoes)
{
    ASSERT_TRUE(open());
    source->Pause();
    EXPECT_EQ(source->GetState(), PS_PAUSED);
    std::vector<SamplePtr> taken = PictureTest::takeUntil(source->GetVideoQueue(), hasEnd);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_TRUE(taken[0]->frame());
}

TEST_F(PictureSource, AFileThatIsNotAPictureOpensButDeliversNothing)
{
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write(QByteArray(1024, 'x'));
    junk.close();
    EXPECT_TRUE(source->Open(path.toStdWString().c_str()));
    EXPECT_FALSE(source->IsOpened());
    int32_t format = 0, width = 1, height = 1;
    EXPECT_TRUE(source->GetVideoFormat(&format, &width, &height, nullptr));
    EXPECT_EQ(format, -1);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    source->Play();
    EXPECT_EQ(source->GetState(), PS_OPENING) << "Play does nothing on an unopened picture";
    EXPECT_FALSE(source->IsRunning());
}

TEST_F(PictureSource, AfterADeviceResetTheSamePictureComesAgainWithoutADecode)
{
    ASSERT_TRUE(open());
    source->Play();
    std::vector<SamplePtr> first = PictureTest::takeUntil(source->GetVideoQueue(), hasEnd);
    ASSERT_EQ(first.size(), 2u);
    const uint8_t* pixels = first[0]->frame()->data[0];
    ASSERT_TRUE(PictureTest::waitForCount(source->GetVideoQueue(), 0));
    source->OnDeviceLost();
    EXPECT_EQ(source->GetVideoQueue()->Count(), 0);
    source->OnDeviceReset();
    std::vector<SamplePtr> again = PictureTest::takeUntil(source->GetVideoQueue(), [](const auto& t) {
        return t.size() >= 3 && t.back()->endOfStream;
    });
    ASSERT_EQ(again.size(), 3u);
    ASSERT_TRUE(again[1]->frame());
    // The very buffer of the first decode, shared by reference.
    EXPECT_EQ(again[1]->frame()->data[0], pixels);
    size_t pushes = 0;
    for (const std::string& line : source->logLines())
        pushes += line.find("CImageDecoder::PushImage") != std::string::npos;
    EXPECT_EQ(pushes, 2u);
}

TEST_F(PictureSource, ACloneIsOpenedOnTheSameFileWithTheSamePlayProperty)
{
    ASSERT_TRUE(open());
    CBaseInputSource* clone = source->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsOpened());
    EXPECT_EQ(static_cast<CImageDecoder*>(clone)->Path(), path.toStdWString());
    EXPECT_EQ(clone->PlayProperty().playtime, 10000);
    clone->Close();
    clone->Release();
}

TEST_F(PictureSource, CloseEndsTheProducerAndEveryOperationTraces)
{
    ASSERT_TRUE(open());
    source->Play();
    ASSERT_TRUE(PictureTest::waitForCount(source->GetVideoQueue(), 2));
    source->Close();
    EXPECT_EQ(source->GetState(), PS_CLOSED);
    EXPECT_FALSE(source->GetVideoFormat(nullptr, nullptr, nullptr, nullptr));
    std::string all;
    for (const std::string& line : source->logLines())
        all += line + "\n";
    for (const char* label : {"CImageDecoder::Open", "CImageDecoder::Play", "CImageDecoder::PushImage",
                              "CImageDecoder::EndOfStream", "CImageDecoder::Close"})
        EXPECT_NE(all.find(label), std::string::npos) << label;
}

TEST(BlankPicture, IsWrittenTransparentInTheFormatOfItsExtension)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("blank.PNG");
    ASSERT_TRUE(SaveBlankPicture(png.toStdWString().c_str(), 192, 108));
    QImage written(png);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(192, 108));
    EXPECT_TRUE(written.hasAlphaChannel());
    EXPECT_EQ(qAlpha(written.pixel(100, 50)), 0);
    EXPECT_FALSE(SaveBlankPicture(dir.filePath("blank.nothing").toStdWString().c_str(), 10, 10));
}
