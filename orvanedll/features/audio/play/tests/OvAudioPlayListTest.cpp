// The list's model, row painting and drag and drop, on the offscreen
// platform.
#include "features/audio/play/OvAudioPlayListDelegate.h"
#include "features/audio/play/OvAudioPlayListModel.h"
#include "features/audio/play/OvAudioPlayListView.h"

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QUrl>

#include <gtest/gtest.h>

namespace AudioPlayListTest {

QList<AudioPlayListItem__> rows(int count)
{
    QList<AudioPlayListItem__> made;
    for (int i = 0; i < count; ++i) {
        AudioPlayListItem__ row;
        row.name = QStringLiteral("row %1").arg(i);
        row.durationText = QStringLiteral("00:00:0%1").arg(i);
        row.mode = 1;
        made.append(row);
    }
    return made;
}

// One row painted into a 400 x 32 picture.
QImage paintRow(const AudioPlayListItem__ &row, QStyle::State state = QStyle::State_None)
{
    OvAudioPlayListModel model;
    model.setModelList({row});
    model.resetModel();
    OvAudioPlayListDelegate delegate;
    QImage picture(400, 32, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 400, 32);
    option.state = state;
    option.font = QApplication::font();
    option.font.setPixelSize(20);
    delegate.paint(&painter, option, model.index(0));
    painter.end();
    return picture;
}

// The text colour: the pixel of the name's area farthest from the row's
// background.
QColor textColour(const QImage &row, QColor background)
{
    QColor farthest = background;
    int best = -1;
    for (int y = 4; y < 28; ++y)
        for (int x = 16; x < 200; ++x) {
            const QColor c = row.pixelColor(x, y);
            const int d = qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
                + qAbs(c.blue() - background.blue());
            if (d > best)
                best = d, farthest = c;
        }
    return farthest;
}

bool near(QColor got, QColor want, int tolerance = 40)
{
    return qAbs(got.red() - want.red()) <= tolerance && qAbs(got.green() - want.green()) <= tolerance
        && qAbs(got.blue() - want.blue()) <= tolerance;
}

TEST(AudioPlayListModel, TheModelGivesRecordsForTheDisplayRoleOnlyAndMarksOnePlayingRow)
{
    OvAudioPlayListModel model;
    model.setModelList(rows(3));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.data(model.index(1)).value<AudioPlayListItem__>().name, QStringLiteral("row 1"));
    EXPECT_FALSE(model.data(model.index(1), Qt::EditRole).isValid());
    EXPECT_FALSE(model.data(model.index(5)).isValid());
    EXPECT_TRUE(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(model.flags(model.index(0)) & Qt::ItemIsDropEnabled);
    model.setModelPlayingIndex(2);
    model.setModelPlayingIndex(1);
    QList<bool> marks;
    for (int i = 0; i < 3; ++i)
        marks << model.data(model.index(i)).value<AudioPlayListItem__>().playing;
    EXPECT_EQ(marks, (QList<bool>{false, true, false}));
    model.setModelPlayingIndex(-1);
    EXPECT_FALSE(model.data(model.index(1)).value<AudioPlayListItem__>().playing);
    AudioPlayListItem__ changed = rows(1).first();
    changed.name = QStringLiteral("changed");
    model.setModelData(7, changed);
    model.setModelData(0, changed);
    EXPECT_EQ(model.data(model.index(0)).value<AudioPlayListItem__>().name, QStringLiteral("changed"));
    EXPECT_EQ(QMetaType::type("AudioPlayListItem"), qMetaTypeId<AudioPlayListItem__>());
}

TEST(AudioPlayListDelegate, TheShortcutBoxAndModePictureStandWhereTheRowWidthPutsThem)
{
    const QRect row(0, 0, 400, 32);
    EXPECT_EQ(OvAudioPlayListDelegate::shortcutBox(row), QRect(265, 8, 16, 16));
    EXPECT_EQ(OvAudioPlayListDelegate::modePictureAt(row), QPoint(295, 7));
    EXPECT_EQ(OvAudioPlayListDelegate::nameWidth(row), 250);
    OvAudioPlayListDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = row;
    EXPECT_EQ(delegate.sizeHint(option, QModelIndex()), QSize(400, 32));

    AudioPlayListItem__ keyed = rows(1).first();
    keyed.shortCut = 'A';
    const QImage withKey = paintRow(keyed);
    const QColor background("#1d1d1d");
    EXPECT_TRUE(withKey.pixelColor(266, 9).value() < background.value()) << "the box darkens the row";
    EXPECT_TRUE(near(withKey.pixelColor(263, 9), background, 2)) << "left of the box";
    bool pictureSeen = false;
    for (int y = 7; y < 31; ++y)
        for (int x = 295; x < 319; ++x)
            pictureSeen = pictureSeen || !near(withKey.pixelColor(x, y), background, 8);
    EXPECT_TRUE(pictureSeen);
    bool leftOfPicture = false;
    for (int y = 7; y < 31; ++y)
        leftOfPicture = leftOfPicture || !near(withKey.pixelColor(294, y), background, 8);
    EXPECT_FALSE(leftOfPicture);
    for (char key : {char(0), 'a', '%'}) {
        AudioPlayListItem__ other = rows(1).first();
        other.shortCut = key;
        EXPECT_TRUE(near(paintRow(other).pixelColor(266, 9), background, 2)) << int(key);
    }
}

TEST(AudioPlayListDelegate, ALongNameIsElidedBeforeTheShortcutBox)
{
    AudioPlayListItem__ longName = rows(1).first();
    longName.name = QString(80, QLatin1Char('W'));
    longName.durationText.clear();
    longName.mode = -1;
    const QImage row = paintRow(longName);
    const QColor background("#1d1d1d");
    int rightmost = 0;
    for (int y = 1; y < 31; ++y)
        for (int x = 1; x < 399; ++x)
            if (!near(row.pixelColor(x, y), background, 30))
                rightmost = qMax(rightmost, x);
    EXPECT_GT(rightmost, 200);
    EXPECT_LE(rightmost, 16 + 250);
}

TEST(AudioPlayListDelegate, TextColoursFollowPlayedSelectedAndMissing)
{
    struct Case
    {
        bool played, missing;
        QStyle::State state;
        QColor background, text;
    };
    const Case cases[] = {
        {false, false, QStyle::State_None, QColor("#1d1d1d"), QColor("#eeeeee")},
        {true, false, QStyle::State_None, QColor("#1d1d1d"), QColor("#999999")},
        {true, false, QStyle::State_Selected, QColor("#255085"), QColor("#eeeeee")},
        {false, true, QStyle::State_Selected, QColor("#255085"), QColor(Qt::red)},
        {true, true, QStyle::State_MouseOver, QColor("#2d4462"), QColor(Qt::red)},
    };
    for (const Case &c : cases) {
        AudioPlayListItem__ row = rows(1).first();
        row.played = c.played;
        row.missing = c.missing;
        const QImage picture = paintRow(row, c.state);
        EXPECT_TRUE(near(picture.pixelColor(200, 2), c.background, 2)) << c.played << c.missing << int(c.state);
        const QColor text = textColour(picture, c.background);
        EXPECT_TRUE(near(text, c.text, 60)) << c.played << c.missing << int(c.state) << " got "
                                             << text.name().toStdString();
    }
}

class AudioPlayListView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setModelList(rows(6));
        model.resetModel();
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.resize(400, 300);
        view.show();
    }
    void drop(QMimeData *mime, const QPoint &at)
    {
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QDropEvent dropped(at, Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &dropped);
    }

    OvAudioPlayListModel model;
    OvAudioPlayListDelegate delegate;
    OvAudioPlayListView view;
};

TEST_F(AudioPlayListView, RowsDroppedOnTheLowerHalfOfARowGoBelowIt)
{
    view.selectionModel()->select(model.index(2), QItemSelectionModel::Select);
    view.selectionModel()->select(model.index(0), QItemSelectionModel::Select);
    QSignalSpy order(&view, &OvAudioPlayListView::itemOrderChanged);
    const QRect fourth = view.visualRect(model.index(4));
    QMimeData mime;
    mime.setData(QString::fromLatin1(OvAudioPlayListView::rowsMimeType), QByteArray());
    drop(&mime, QPoint(fourth.center().x(), fourth.center().y() + 6));
    ASSERT_EQ(order.count(), 1);
    EXPECT_EQ(order.at(0).at(0).toInt(), 5);
    EXPECT_EQ(order.at(0).at(1).value<QList<int>>(), (QList<int>{0, 2}));
    EXPECT_TRUE(view.dropLine().isNull()) << "the line goes with the drop";

    const QPoint above(fourth.center().x(), fourth.top() + 3);
    QDragEnterEvent enter(above, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent upper(above, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &upper);
    EXPECT_EQ(view.dropRow(), 4);
    EXPECT_EQ(view.dropLine(), QLine(fourth.topLeft(), fourth.topRight()));
}

TEST_F(AudioPlayListView, DroppedFilesGiveTheirPathsAndPlainTextIsRefused)
{
    QSignalSpy files(&view, &OvAudioPlayListView::itemDropined);
    QSignalSpy order(&view, &OvAudioPlayListView::itemOrderChanged);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/music/a b.mp3")), QUrl::fromLocalFile(QStringLiteral("/music/c.wav"))});
    drop(&mime, view.visualRect(model.index(1)).center());
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.at(0).at(0).toStringList(), (QStringList{QStringLiteral("/music/a b.mp3"), QStringLiteral("/music/c.wav")}));
    EXPECT_EQ(order.count(), 0);
    EXPECT_EQ(model.rowCount(), 6);

    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(view.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(AudioPlayListView, ADropOfRowsWithoutASelectionDoesNothing)
{
    QSignalSpy order(&view, &OvAudioPlayListView::itemOrderChanged);
    QMimeData mime;
    mime.setData(QString::fromLatin1(OvAudioPlayListView::rowsMimeType), QByteArray());
    drop(&mime, view.visualRect(model.index(1)).center());
    EXPECT_EQ(order.count(), 0);
}

} // namespace AudioPlayListTest
