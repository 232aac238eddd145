// Sending and receiving pictures by sender name within this user: sizes,
// layouts, new pictures only, size changes, a sender that goes away, and the
// list of senders.
#include "spout/OvSpoutFrameHeader.h"
#include "spout/OvSpoutLibrary.h"
#include "spout/OvSpoutReceiver.h"
#include "spout/OvSpoutSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

// Its own namespace: the program compiles its files in batches, where uniqueName names another file's helper too.
namespace SpoutShareCases {

namespace Header = OvSpoutFrameHeader;

namespace {
std::string uniqueName(const char* what)
{
    return "test " + std::to_string(getpid()) + " " + what;
}

// Pixels of four bytes: blue, green, red, alpha.
std::vector<uint8_t> bgra(uint32_t width, uint32_t height, uint8_t b, uint8_t g, uint8_t r)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = b;
        pixels[i + 1] = g;
        pixels[i + 2] = r;
        pixels[i + 3] = 255;
    }
    return pixels;
}
} // namespace

TEST(SpoutShare, ANewPictureIsCopiedOnceInTheLayoutAsked)
{
    const std::string name = uniqueName("layout");
    OvSpoutSender sender;
    ASSERT_TRUE(sender.create(name, 64, 32)) << sender.lastError();
    OvSpoutReceiver receiver;
    uint32_t width = 64, height = 32;
    std::vector<uint8_t> target(64 * 32 * 4);
    EXPECT_EQ(receiver.receive(name, target.data(), &width, &height, Header::kFormatRGBA, false),
              OvSpoutReceiver::Result::NoNewPicture)
        << "nothing sent yet";
    const std::vector<uint8_t> picture = bgra(64, 32, 10, 20, 30);
    ASSERT_TRUE(sender.send(picture.data(), 64, 32, Header::kFormatBGRA, false));
    ASSERT_EQ(receiver.receive(name, target.data(), &width, &height, Header::kFormatRGBA, false),
              OvSpoutReceiver::Result::Picture);
    EXPECT_EQ(target[0], 30) << "red first in RGBA";
    EXPECT_EQ(target[1], 20);
    EXPECT_EQ(target[2], 10);
    EXPECT_EQ(target[3], 255);
    EXPECT_EQ(receiver.receive(name, target.data(), &width, &height, Header::kFormatRGBA, false),
              OvSpoutReceiver::Result::NoNewPicture);
    ASSERT_TRUE(sender.send(picture.data(), 64, 32, Header::kFormatBGRA, false));
    ASSERT_EQ(receiver.receive(name, target.data(), &width, &height, Header::kFormatBGRA, false),
              OvSpoutReceiver::Result::Picture);
    EXPECT_EQ(target[0], 10) << "the sender's own layout is copied as it is";
}

TEST(SpoutShare, RowsAreTurnedOverWhenAskedOnEitherSide)
{
    const std::string name = uniqueName("invert");
    OvSpoutSender sender;
    ASSERT_TRUE(sender.create(name, 4, 2));
    std::vector<uint8_t> picture = bgra(4, 2, 1, 1, 1);
    std::fill(picture.begin() + 16, picture.end(), 9);  // the second row
    ASSERT_TRUE(sender.send(picture.data(), 4, 2, Header::kFormatBGRA, true));
    OvSpoutReceiver receiver;
    uint32_t width = 4, height = 2;
    std::vector<uint8_t> target(32);
    ASSERT_EQ(receiver.receive(name, target.data(), &width, &height, Header::kFormatBGRA, false),
              OvSpoutReceiver::Result::Picture);
    EXPECT_EQ(target[0], 9) << "sent bottom up";
    ASSERT_TRUE(sender.send(picture.data(), 4, 2, Header::kFormatBGRA, false));
    ASSERT_EQ(receiver.receive(name, target.data(), &width, &height, Header::kFormatBGRA, true),
              OvSpoutReceiver::Result::Picture);
    EXPECT_EQ(target[0], 9) << "received bottom up";
}

TEST(SpoutShare, ALargerPictureGrowsTheBlockAndTheReceiverLearnsTheNewSizeFirst)
{
    const std::string name = uniqueName("resize");
    OvSpoutSender sender;
    ASSERT_TRUE(sender.create(name, 64, 32));
    OvSpoutReceiver receiver;
    uint32_t width = 64, height = 32;
    std::vector<uint8_t> small(64 * 32 * 4);
    ASSERT_TRUE(receiver.receive(name, small.data(), &width, &height, Header::kFormatRGBA, false)
                == OvSpoutReceiver::Result::NoNewPicture);
    const std::vector<uint8_t> large = bgra(1280, 720, 1, 2, 3);
    ASSERT_TRUE(sender.send(large.data(), 1280, 720, Header::kFormatBGRA, false));
    EXPECT_EQ(receiver.receive(name, small.data(), &width, &height, Header::kFormatRGBA, false),
              OvSpoutReceiver::Result::SizeChanged);
    EXPECT_EQ(width, 1280u);
    EXPECT_EQ(height, 720u);
    std::vector<uint8_t> target(size_t(width) * height * 4);
    ASSERT_EQ(receiver.receive(name, target.data(), &width, &height, Header::kFormatRGBA, false),
              OvSpoutReceiver::Result::Picture);
    EXPECT_EQ(target[target.size() - 4], 3);
}

TEST(SpoutShare, PicturesBeyondTheReceiversLimitAreRefused)
{
    const std::string name = uniqueName("limit");
    OvSpoutSender sender;
    ASSERT_TRUE(sender.create(name, 64, 32));
    const std::vector<uint8_t> picture = bgra(64, 32, 1, 2, 3);
    ASSERT_TRUE(sender.send(picture.data(), 64, 32, Header::kFormatBGRA, false));
    OvSpoutReceiver receiver;
    receiver.setLimits(32, 32);
    uint32_t width = 64, height = 32;
    std::vector<uint8_t> target(64 * 32 * 4);
    EXPECT_EQ(receiver.receive(name, target.data(), &width, &height, Header::kFormatRGBA, false),
              OvSpoutReceiver::Result::NoSender);
    EXPECT_NE(receiver.lastProblem(), "");
}

TEST(SpoutShare, ASenderIsListedWhileItRunsAndItsNameIsItsOwn)
{
    const std::string name = uniqueName("listed");
    auto listed = [&] {
        const std::vector<std::string> names = OvSpoutReceiver::senderNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_FALSE(listed());
    OvSpoutSender sender;
    ASSERT_TRUE(sender.create(name, 1280, 720));
    EXPECT_TRUE(listed());
    OvSpoutReceiver::SenderInfo info;
    ASSERT_TRUE(OvSpoutReceiver::senderInfo(name, &info));
    EXPECT_EQ(info.width, 1280u);
    EXPECT_EQ(info.height, 720u);
    EXPECT_EQ(info.format, Header::kFormatBGRA);
    OvSpoutSender second;
    EXPECT_TRUE(second.create(name, 64, 64)) << "our own process may take its name over";
    second.release();
    sender.release();
    EXPECT_FALSE(listed());
    EXPECT_FALSE(OvSpoutReceiver::senderInfo(name, &info));
    OvSpoutSender nameless;
    EXPECT_FALSE(nameless.create("", 64, 64));
    EXPECT_FALSE(nameless.create(std::string(256, 'n'), 64, 64));
}

TEST(SpoutShare, AReceiverFindsItsSenderGoneAndAReplacementUnderTheSameName)
{
    const std::string name = uniqueName("gone");
    auto sender = std::make_unique<OvSpoutSender>();
    ASSERT_TRUE(sender->create(name, 8, 8));
    const std::vector<uint8_t> picture = bgra(8, 8, 1, 2, 3);
    ASSERT_TRUE(sender->send(picture.data(), 8, 8, Header::kFormatBGRA, false));
    OvSpoutReceiver receiver;
    uint32_t width = 8, height = 8;
    std::vector<uint8_t> target(8 * 8 * 4);
    ASSERT_EQ(receiver.receive(name, target.data(), &width, &height, Header::kFormatRGBA, false),
              OvSpoutReceiver::Result::Picture);
    sender.reset();
    sender = std::make_unique<OvSpoutSender>();
    ASSERT_TRUE(sender->create(name, 8, 8));
    ASSERT_TRUE(sender->send(bgra(8, 8, 7, 7, 7).data(), 8, 8, Header::kFormatBGRA, false));
    // The old block is silent; within a second the receiver looks again and finds the new one.
    bool received = false;
    for (int pass = 0; pass < 300 && !received; ++pass) {
        received = receiver.receive(name, target.data(), &width, &height, Header::kFormatRGBA, false)
                   == OvSpoutReceiver::Result::Picture;
        usleep(10000);
    }
    EXPECT_TRUE(received);
    EXPECT_EQ(target[0], 7);
}

TEST(SpoutLibrary, TheLibraryObjectReceivesIntoMemoryAndHasNoTextureSharing)
{
    const std::string name = uniqueName("library");
    OvSpoutLibrary* sending = GetSpout();
    OvSpoutLibrary* receiving = GetSpout();
    ASSERT_TRUE(sending && receiving);
    ASSERT_TRUE(sending->createSender(name.c_str(), 32, 16, 0));
    uint32_t width = 0, height = 0, format = 0;
    uintptr_t share = 1;
    ASSERT_TRUE(receiving->senderInfo(name.c_str(), &width, &height, &share, &format));
    EXPECT_EQ(width, 32u);
    EXPECT_EQ(share, 0u);
    EXPECT_TRUE(receiving->openGLSharingAvailable());
    EXPECT_FALSE(receiving->handOverDirect3D9(nullptr, nullptr));
    EXPECT_FALSE(receiving->receiveIntoTexture(name.c_str(), nullptr, 32, 16));
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(receiving->createReceiver("no such sender", &w, &h, false)) << "a sender may come later";
    EXPECT_EQ(w, 0u);
    ASSERT_TRUE(receiving->createReceiver(name.c_str(), &w, &h, false));
    EXPECT_EQ(w, 32u);
    EXPECT_EQ(h, 16u);
    ASSERT_TRUE(sending->sendImage(bgra(32, 16, 1, 2, 3).data(), 32, 16, Header::kFormatBGRA, false));
    std::vector<uint8_t> target(32 * 16 * 4);
    EXPECT_TRUE(receiving->receiveIntoMemory(name.c_str(), &w, &h, target.data(), Header::kFormatRGBA, false, 0));
    EXPECT_EQ(target[0], 3);
    sending->release();
    receiving->release();
}

// The sender list as the Spout input's page reads it: a count taken now,
// then each name by index into a 256-byte buffer.
TEST(SpoutLibrary, TheSendersAreCountedAndNamedByIndexInOrderOfTheirNames)
{
    OvSpoutLibrary* library = GetSpout();
    ASSERT_TRUE(library);
    const std::vector<std::string> names{uniqueName("count b"), uniqueName("count a"), uniqueName("count c")};
    const int before = library->senderCount();
    std::vector<OvSpoutSender> senders(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_TRUE(senders[i].create(names[i], 16 + uint32_t(i), 8));
    ASSERT_EQ(library->senderCount(), before + 3);
    std::vector<std::string> listed;
    char buffer[256];
    for (int i = 0; i < before + 3; ++i) {
        ASSERT_TRUE(library->senderName(i, buffer, sizeof buffer)) << i;
        listed.push_back(buffer);
    }
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    for (const std::string& name : names)
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;

    const struct {
        int index;
        int32_t bufferSize;
    } refused[] = {{-1, 256}, {before + 3, 256}, {0, 4}, {0, 0}};
    for (const auto& c : refused) {
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_FALSE(library->senderName(c.index, buffer, c.bufferSize)) << c.index << " " << c.bufferSize;
        if (c.bufferSize > 0) {
            EXPECT_EQ(buffer[0], '\0') << c.index;
        }
    }
    senders[1].release();
    EXPECT_EQ(library->senderCount(), before + 2) << "a sender that stopped is no longer counted";
    library->release();
}

} // namespace SpoutShareCases
