// The media drag format as its writer makes it and its readers take it.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvMediaDragFormat.h"

#include <QDataStream>
#include <QMimeData>

using namespace MediaLibraryWidgetsTest;

namespace {

struct DragFormatTest : LibraryTest
{
    OvMediaItemBase *picture(const QString &name)
    {
        return manager.addPicture(media, name, file(name + QStringLiteral(".png")), 16);
    }
};

} // namespace

TEST_F(DragFormatTest, ThreeItemsTravelAsOneFormatWithACountAndTheirIds)
{
    QList<OvMediaNode *> selection{picture("a"), picture("b"), picture("c")};
    settle();
    for (OvMediaNode *node : selection)
        static_cast<OvMediaItemBase *>(node)->setInitState(IS_Ready);
    // What the thumbnail maker gives the pictures; the last one's goes along.
    QPixmap thumbnail(320, 180);
    thumbnail.fill(Qt::red);
    static_cast<OvMediaItemBase *>(selection.last())->setThumbnail(thumbnail, false);
    QPixmap pixmap;
    std::unique_ptr<QMimeData> data(OvMediaDragFormat::write(selection, OvMediaDragFormat::Source::Tree, &pixmap));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->formats(), QStringList{QStringLiteral("ovmedia/picture")});
    QDataStream stream(data->data(QStringLiteral("ovmedia/picture")));
    qint32 count = 0;
    stream >> count;
    EXPECT_EQ(count, 3);
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        QString id;
        stream >> id;
        ids.append(id);
    }
    QStringList expected;
    for (OvMediaNode *node : selection)
        expected.append(node->safeId());
    EXPECT_EQ(ids, expected);
    // Readers that read a string list get the same ids.
    QDataStream asList(data->data(QStringLiteral("ovmedia/picture")));
    QStringList list;
    asList >> list;
    EXPECT_EQ(list, expected);
    EXPECT_EQ(OvMediaDragFormat::readIds(data.get(), true), expected);
    EXPECT_EQ(pixmap.size(), QSize(64, 36));
    EXPECT_EQ(pixmap.toImage().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(OvMediaDragFormat::proposedAction(OvMediaDragFormat::Source::Tree), Qt::MoveAction);
    EXPECT_EQ(OvMediaDragFormat::proposedAction(OvMediaDragFormat::Source::Tile), Qt::CopyAction);
}

TEST_F(DragFormatTest, GroupsMarkTheFormatAndLoadingFilesStayBehind)
{
    OvMediaItemBase *loading = picture("loading");
    OvMediaItemBase *ready = picture("ready");
    settle();
    loading->setInitState(IS_Initialising);
    ready->setInitState(IS_Ready);
    OvMediaGroup *folder = manager.createGroup(createGuid(), QStringLiteral("f"), 1, media, -1, false, true);

    std::unique_ptr<QMimeData> mixed(
        OvMediaDragFormat::write({loading, folder, ready}, OvMediaDragFormat::Source::Tree));
    ASSERT_EQ(mixed->formats(), QStringList{QStringLiteral("ovmedia/picture;ovnode")});
    EXPECT_EQ(OvMediaDragFormat::readIds(mixed.get(), true), QStringList{ready->safeId()});

    std::unique_ptr<QMimeData> groups(OvMediaDragFormat::write({folder}, OvMediaDragFormat::Source::Tree));
    ASSERT_EQ(groups->formats(), QStringList{QStringLiteral(";ovnode")});
    EXPECT_TRUE(OvMediaDragFormat::readIds(groups.get(), true, QStringLiteral(";ovnode")).isEmpty());
    // A tile with nothing that may travel starts no drag; nor does an empty selection.
    EXPECT_EQ(OvMediaDragFormat::write({loading}, OvMediaDragFormat::Source::Tile), nullptr);
    EXPECT_EQ(OvMediaDragFormat::write({}, OvMediaDragFormat::Source::Tree), nullptr);
}

TEST(OvMediaDragFormatReader, TakesOnlyGuidsFromThisProcessAndStopsAtABadStream)
{
    const QString id = createGuid();
    QMimeData data;
    data.setData(QStringLiteral("ovmedia/video"),
                 OvMediaDragFormat::payload({id, QStringLiteral("../../etc/passwd"), QStringLiteral("{bad}")}));
    EXPECT_EQ(OvMediaDragFormat::readIds(&data, true), QStringList{id});
    EXPECT_TRUE(OvMediaDragFormat::readIds(&data, false).isEmpty());

    // A count far beyond the bytes: the reader stops where the data ends.
    QByteArray truncated;
    QDataStream out(&truncated, QIODevice::WriteOnly);
    out << qint32(2000000000) << id;
    EXPECT_EQ(OvMediaDragFormat::idsOfPayload(truncated), QStringList{id});
    EXPECT_TRUE(OvMediaDragFormat::idsOfPayload(QByteArray("\xff\xff", 2)).isEmpty());
    EXPECT_TRUE(OvMediaDragFormat::idsOfPayload(QByteArray()).isEmpty());
}
