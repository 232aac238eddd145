// The small editing widgets of the click-to-play settings: the value
// button's range, suffix and pattern, the add-file form's check, the file
// row's buttons and cover cell, and the video chooser's filter.
#include "features/clickplay/OvClickPlaySuffixes.h"
#include "features/clickplay/OvDemandAddFileFrm.h"
#include "features/clickplay/OvDemandDataFileHandleFrame.h"
#include "features/clickplay/OvDemandDataFileThumbFrame.h"
#include "features/clickplay/OvDemandDataHandleButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace DemandEditingWidgetsTests {

TEST(DemandValueButton, TheRangeGuardsTheButtonsAndWhatIsReported)
{
    OvDemandDataHandleButton value;
    value.setRange(0, 999);
    QSignalSpy reported(&value, &OvDemandDataHandleButton::sigValueChanged);
    value.setValue(0);
    EXPECT_FALSE(value.reduceButton()->isEnabled());
    EXPECT_TRUE(value.increaseButton()->isEnabled());
    ASSERT_EQ(reported.size(), 1);
    value.field()->setText(QStringLiteral("1000"));
    EXPECT_FALSE(value.increaseButton()->isEnabled());
    EXPECT_TRUE(value.reduceButton()->isEnabled());
    EXPECT_EQ(reported.size(), 1);
    QTest::mouseClick(value.reduceButton(), Qt::LeftButton);
    EXPECT_EQ(value.field()->text(), QStringLiteral("999"));
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported.last().at(0).toInt(), 999);
    value.field()->setText(QStringLiteral("abc"));
    EXPECT_EQ(reported.last().at(0).toInt(), 0);
}

TEST(DemandValueButton, WithoutARangeEveryValueIsReported)
{
    OvDemandDataHandleButton value;
    value.setValue(0);
    QSignalSpy reported(&value, &OvDemandDataHandleButton::sigValueChanged);
    QTest::mouseClick(value.reduceButton(), Qt::LeftButton);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.at(0).at(0).toInt(), -1);
    EXPECT_TRUE(value.reduceButton()->isEnabled());
}

TEST(DemandValueButton, TheSuffixIsWrittenAndReadInEitherCase)
{
    OvDemandDataHandleButton value;
    value.setRange(0, 999);
    value.setValidatorPattern(QStringLiteral("(([1-9]\\d{0,2})|0)[s,S]{0,1}"));
    value.setSuffix(QStringLiteral("s"));
    value.setValue(5);
    EXPECT_EQ(value.field()->text(), QStringLiteral("5s"));
    QSignalSpy reported(&value, &OvDemandDataHandleButton::sigValueChanged);
    value.field()->clear();
    QTest::keyClicks(value.field(), QStringLiteral("7S"));
    EXPECT_EQ(reported.last().at(0).toInt(), 7);
    emit value.field()->editingFinished();
    EXPECT_EQ(value.field()->text(), QStringLiteral("7s"));
    // The pattern refuses a leading zero and a second unit.
    value.field()->clear();
    QTest::keyClicks(value.field(), QStringLiteral("07ss"));
    EXPECT_EQ(value.field()->text(), QStringLiteral("0s"));
    struct Case { const char *text; const char *stripped; };
    const Case cases[] = {{"12s", "12"}, {"12S", "12"}, {"12", "12"}, {"s", ""}, {"1s2", "1s2"}};
    for (const Case &c : cases)
        EXPECT_EQ(value.stripSuffix(QString::fromLatin1(c.text)), QString::fromLatin1(c.stripped)) << c.text;
}

TEST(DemandValueButton, AnEmptyTitleStillShowsTheNameLabel)
{
    OvDemandDataHandleButton value;
    value.show();
    EXPECT_FALSE(value.nameLabel()->isVisible());
    value.setTitle(QString());
    EXPECT_TRUE(value.nameLabel()->isVisible());
}

TEST(DemandAddFileForm, OkWantsBothPathsAfterTrimming)
{
    struct Case { const char *media; const char *cover; bool tip; };
    const Case cases[] = {{"   ", "/c/a.png", true}, {"/m/a.mp4", "", true}, {" /m/a.mp4 ", " /c/a.png ", false}};
    for (const Case &c : cases) {
        OvDemandAddFileFrm form;
        form.show();
        EXPECT_TRUE(form.edtMediaPath->isReadOnly());
        form.edtMediaPath->setText(QString::fromLatin1(c.media));
        form.edtThumbPath->setText(QString::fromLatin1(c.cover));
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        EXPECT_EQ(form.lblTips->isVisible(), c.tip) << c.media << "|" << c.cover;
    }
    OvDemandAddFileFrm form;
    form.edtMediaPath->setText(QStringLiteral(" /m/a.mp4 "));
    EXPECT_EQ(form.mediaPath(), QStringLiteral("/m/a.mp4"));
}

TEST(DemandAddFileForm, TheVideoFilterNamesEverySuffixInOrder)
{
    const QString filter = OvClickPlaySuffixes::videoFilter(QStringLiteral("视频 ("));
    EXPECT_TRUE(filter.startsWith(QStringLiteral("视频 (*.mp4 *.avi *.mkv "))) << filter.toStdString();
    EXPECT_TRUE(filter.endsWith(QStringLiteral("*.3gp *.webm )"))) << filter.toStdString();
    EXPECT_EQ(OvClickPlaySuffixes::videoSuffixes().size(), 25);
}

TEST(DemandFileRow, ButtonsNameTheirRowAndTheCoverCellShowsItsPicture)
{
    OvDemandDataFileHandleFrame handles;
    QSignalSpy modify(&handles, &OvDemandDataFileHandleFrame::sigModify);
    QSignalSpy remove(&handles, &OvDemandDataFileHandleFrame::sigDelete);
    QTest::mouseClick(handles.editButton(), Qt::LeftButton);
    handles.rowIndex = 4;
    QTest::mouseClick(handles.deleteButton(), Qt::LeftButton);
    ASSERT_EQ(modify.size(), 1);
    EXPECT_EQ(modify.at(0).at(0).toInt(), -1);
    ASSERT_EQ(remove.size(), 1);
    EXPECT_EQ(remove.at(0).at(0).toInt(), 4);

    OvDemandDataFileThumbFrame thumb(QStringLiteral("/c/a.png"), {80, 44});
    thumb.setImage(QImage());
    EXPECT_TRUE(thumb.thumbLabel()->styleSheet().contains(QStringLiteral("#b46764")));
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    thumb.setImage(picture);
    EXPECT_EQ(thumb.thumbLabel()->pixmap(Qt::ReturnByValue).size(), QSize(80, 44));
}

} // namespace DemandEditingWidgetsTests
