#include "filepath/OvFolderListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Answer = OvFolderListing::Answer;

struct FolderListingTest : ::testing::Test
{
    QTemporaryDir folder;
    QDir root;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        root = QDir(folder.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("a/sub")));
        for (const char *name : {"a/one.mp4", "a/two.mp4"}) {
            QFile file(root.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("a/one.mp4")), root.filePath(QStringLiteral("a/link.mp4"))));
    }
    QByteArray local(const char *name) const { return QFile::encodeName(root.filePath(QString::fromUtf8(name))); }
};

// Files and folders are there, links are for the system to follow, and any
// other name is missing.
TEST_F(FolderListingTest, TellsWhatTheFolderHeld)
{
    OvFolderListing listing;
    ASSERT_TRUE(listing.read(local("a"), 100));
    EXPECT_TRUE(listing.isRead());
    const struct {
        const char *name;
        Answer answer;
    } cases[] = {{"one.mp4", Answer::There}, {"two.mp4", Answer::There},  {"sub", Answer::There},
                 {"link.mp4", Answer::Ask},  {"three.mp4", Answer::Missing}, {".", Answer::Missing},
                 {"..", Answer::Missing}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listing.find(QByteArray(c.name)), c.answer);
    }
}

// A folder with more names than asked for, or none at all, gives no
// listing; one read before is dropped then.
TEST_F(FolderListingTest, ReadsNoListingOfMoreNamesThanAskedOrOfNoFolder)
{
    OvFolderListing listing;
    ASSERT_TRUE(listing.read(local("a"), 4));
    EXPECT_FALSE(listing.read(local("a"), 3));
    EXPECT_FALSE(listing.isRead());
    EXPECT_EQ(listing.find("one.mp4"), Answer::Missing);
    EXPECT_FALSE(listing.read(local("gone"), 100));
    EXPECT_FALSE(listing.read(local("a/one.mp4"), 100));
    ASSERT_TRUE(listing.read(local("a/sub"), 100));
    listing.clear();
    EXPECT_FALSE(listing.isRead());
}

} // namespace
