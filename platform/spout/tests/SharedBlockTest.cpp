// Named shared memory and semaphores of one user: names, owner-only
// permissions, and blocks or semaphores that someone else could reach.
#include "spout/OvNamedSemaphore.h"
#include "spout/OvSharedMemory.h"
#include "spout/OvSharedName.h"

#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string uniqueName(const char* what)
{
    return OvSharedName::forUser("test", std::to_string(getpid()) + "-" + what);
}

mode_t modeOf(const std::string& file)
{
    struct stat status {};
    return stat(file.c_str(), &status) == 0 ? status.st_mode & 0777 : 07777;
}
} // namespace

TEST(SharedName, CarriesTheUserAndMapsAnyTextToOneShortValidName)
{
    const std::string prefix = "/ov." + std::to_string(getuid()) + ".spout.";
    const std::string plain = OvSharedName::forUser("spout", "Stage output");
    EXPECT_EQ(plain.rfind(prefix, 0), 0u) << plain;
    EXPECT_EQ(plain, OvSharedName::forUser("spout", "Stage output")) << "the same text gives the same name";
    EXPECT_NE(plain, OvSharedName::forUser("spout", "Stage output ")) << "any difference counts";
    for (const std::string& text : {std::string("../../etc/passwd"), std::string(600, 'x'), std::string("名字/with/slashes"),
                                    std::string()}) {
        const std::string name = OvSharedName::forUser("spout", text);
        EXPECT_EQ(name.find('/', 1), std::string::npos) << name;
        EXPECT_LT(name.size(), 100u) << name;
    }
}

TEST(SharedMemory, TheCreatorMakesItOwnerOnlyAndRemovesItAtClose)
{
    const std::string name = uniqueName("block");
    {
        OvSharedMemory creator;
        ASSERT_TRUE(creator.create(name, 4096)) << creator.lastError();
        EXPECT_EQ(modeOf("/dev/shm" + name), mode_t(0600));
        creator.data()[100] = 42;
        OvSharedMemory reader;
        ASSERT_TRUE(reader.open(name, false)) << reader.lastError();
        EXPECT_EQ(reader.size(), 4096u);
        EXPECT_EQ(reader.data()[100], 42);
        ASSERT_TRUE(creator.resize(8192));
        EXPECT_EQ(reader.currentSize(), 8192u);
        ASSERT_TRUE(reader.refresh());
        EXPECT_EQ(reader.size(), 8192u);
    }
    OvSharedMemory late;
    EXPECT_FALSE(late.open(name, false)) << "gone with its creator";
}

TEST(SharedMemory, BlocksOthersCouldReachAreRefused)
{
    const std::string name = uniqueName("open");
    const int descriptor = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(fchmod(descriptor, 0644), 0);
    ASSERT_EQ(ftruncate(descriptor, 4096), 0);
    OvSharedMemory reader;
    EXPECT_FALSE(reader.open(name, false));
    EXPECT_NE(reader.lastError().find("not owner-only"), std::string::npos) << reader.lastError();
    OvSharedMemory creator;
    EXPECT_FALSE(creator.create(name, 4096)) << "a name squatted with open permissions is not taken over";
    if (getuid() == 0) {
        // Only the superuser can hand the block to another user to see that refused too.
        ASSERT_EQ(fchmod(descriptor, 0600), 0);
        ASSERT_EQ(fchown(descriptor, 65534, 65534), 0);
        EXPECT_FALSE(reader.open(name, false));
    }
    close(descriptor);
    shm_unlink(name.c_str());
}

TEST(SharedMemory, AnEmptyBlockIsNotMapped)
{
    const std::string name = uniqueName("empty");
    const int descriptor = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(descriptor, 0);
    OvSharedMemory reader;
    EXPECT_FALSE(reader.open(name, false));
    close(descriptor);
    shm_unlink(name.c_str());
}

TEST(NamedSemaphore, CountsReleasesWaitsWithATimeLimitAndIsOwnerOnly)
{
    const std::string name = uniqueName("semaphore");
    OvNamedSemaphore creator;
    ASSERT_TRUE(creator.create(name)) << creator.lastError();
    EXPECT_EQ(modeOf("/dev/shm/sem." + name.substr(1)), mode_t(0600));
    OvNamedSemaphore other;
    ASSERT_TRUE(other.open(name)) << other.lastError();
    EXPECT_FALSE(other.wait(20)) << "nothing released yet";
    ASSERT_TRUE(creator.post());
    ASSERT_TRUE(creator.post());
    EXPECT_TRUE(other.wait(1000));
    EXPECT_TRUE(other.wait(1000));
    EXPECT_FALSE(other.wait(20));
    ASSERT_EQ(chmod(("/dev/shm/sem." + name.substr(1)).c_str(), 0666), 0);
    OvNamedSemaphore refused;
    EXPECT_FALSE(refused.open(name));
    other.close();
    creator.close();
    EXPECT_FALSE(refused.open(name)) << "removed by its creator";
}
