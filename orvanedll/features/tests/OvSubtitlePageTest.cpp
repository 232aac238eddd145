// The subtitle page: a new subtitle's record, the oversize boundary of the
// preview, the adapter warnings (counted in 64 bits), the font-size rule, a
// text that looks like markup kept as typed, folding without a zero strip,
// measuring only in automatic mode, and Apply on an edited item.
#include "features/creation/OvSubtitle.h"
#include "features/creation/OvSubtitleSettingsRunner.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/OvTextImageMaker.h"
#include "media/OvVideoPlayerLoader.h"

#include "support/OvBusRecorder.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QValidator>

namespace SubtitlePageTest {

template <class T>
T *child(QWidget *page, const char *name)
{
    T *found = page->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class LimitLoader : public OvVideoPlayerLoader
{
public:
    QSize maxTextureSize() override { return limit; }
    QSize limit{8192, 8192};
};

struct SubtitlePage : ::testing::Test
{
    void SetUp() override { OvVideoPlayerLoader::install(&loader); }
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }

    // A fixed area of the given size with a short text.
    static void fixArea(OvSubtitle &page, int width, int height)
    {
        child<QComboBox>(&page, "cmbDisplayMode")->setCurrentIndex(1);
        child<QLineEdit>(&page, "edtWidth")->setText(QString::number(width));
        child<QLineEdit>(&page, "edtHeight")->setText(QString::number(height));
    }
    static QString warning(OvSubtitle &page) { return child<QLabel>(&page, "lblWarning")->text(); }

    LimitLoader loader;
};

st_SubtitleMediaStru shortText(const QString &text)
{
    st_SubtitleMediaStru record;
    record.resourceid = QStringLiteral("{subtitle-page}");
    record.text = text;
    record.font = QFont(QStringLiteral("DejaVu Sans"), 20);
    return record;
}

TEST_F(SubtitlePage, ANewSubtitleStartsFromTheDefaultRecordWithAFreshIdentity)
{
    OvSubtitle page;
    page.setParam(nullptr);
    st_SubtitleMediaStru made;
    page.getParam(&made);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9a-fA-F-]{36}\\}$")).match(made.resourceid).hasMatch())
        << made.resourceid.toStdString();
    EXPECT_EQ(made.type, 16);
    EXPECT_EQ(made.font.family(), QStringLiteral("微软雅黑"));
    EXPECT_EQ(made.font.pointSize(), 40);
    EXPECT_EQ(made.text, QStringLiteral("请输入内容"));
    EXPECT_EQ(made.frontColor, QColor(255, 255, 255, 255));
    EXPECT_EQ(made.bkColor, QColor(0, 0, 0, 0));
    EXPECT_EQ(made.align, 1);
    EXPECT_EQ(made.valign, 128);
    EXPECT_EQ(made.displayMode, 0);
    EXPECT_FALSE(made.fold);
    EXPECT_EQ(made.foldSize, 8192);
    EXPECT_EQ(made.scrollDirection, 0);
    EXPECT_EQ(made.scrollSpeed, 1);
    EXPECT_EQ(made.scrollSpace, 0);
    EXPECT_FALSE(child<QWidget>(&page, "cbScrollSpeed")->isVisibleTo(&page));
    EXPECT_FALSE(child<QWidget>(&page, "frame_fixedSize")->isVisibleTo(&page));
    EXPECT_FALSE(page.isPreviewRunning()) << "a still subtitle needs no preview timer";

    OvSubtitle second;
    second.setParam(nullptr);
    st_SubtitleMediaStru other;
    second.getParam(&other);
    EXPECT_NE(other.resourceid, made.resourceid);
}

TEST_F(SubtitlePage, AFixedAreaUpTo3840By3840IsPreviewedAndOneMoreColumnShowsTheNotice)
{
    OvSubtitle page;
    page.setParam(nullptr);
    fixArea(page, 3840, 3840);
    EXPECT_FALSE(page.isOversized());
    EXPECT_FALSE(page.currentPreview().isNull());
    EXPECT_EQ(page.previewMaker()->outputSize(), QSize(3840, 3840));

    child<QLineEdit>(&page, "edtWidth")->setText(QStringLiteral("3841"));
    EXPECT_TRUE(page.isOversized());
    EXPECT_EQ(page.previewMaker()->outputSize(), QSize(3840, 3840)) << "the maker keeps its previous parameters";
}

TEST_F(SubtitlePage, WarningsAgainstTheAdapterLimit)
{
    struct Case { int width; int height; bool fold; const char *expected; };
    const Case cases[] = {
        {9000, 100, false, "宽度已超过显卡支持范围(8192)，建议勾选“水平折叠”"},
        {9000, 100, true, ""},
        {8192, 100, false, ""},
        {9000, 8000, false, "总点数超过显卡支持范围(8192*8192)，文字可能显示不全"},
        {9000, 8000, true, "总点数超过显卡支持范围(8192*8192)，文字可能显示不全"},
        // 64 bits: the product of two nine-digit sides does not wrap round.
        {999999999, 999999999, true, "总点数超过显卡支持范围(8192*8192)，文字可能显示不全"},
        {65536, 65537, true, "总点数超过显卡支持范围(8192*8192)，文字可能显示不全"},
    };
    for (const Case &c : cases) {
        OvSubtitle page;
        page.setParam(nullptr);
        child<QAbstractButton>(&page, "chkFold")->setChecked(c.fold);
        fixArea(page, c.width, c.height);
        EXPECT_EQ(warning(page), QString::fromUtf8(c.expected)) << c.width << " x " << c.height << " fold " << c.fold;
        EXPECT_EQ(page.isOversized(), qint64(c.width) * c.height > OvSubtitle::maxPreviewPixels);
    }
    loader.limit = QSize(4096, 4096);
    OvSubtitle page;
    page.setParam(nullptr);
    fixArea(page, 5000, 10);
    EXPECT_EQ(warning(page), QStringLiteral("宽度已超过显卡支持范围(4096)，建议勾选“水平折叠”"));
}

TEST_F(SubtitlePage, ASizeBelowTenBecomesTenOnAClickAndReturnAppliesTheTypedSize)
{
    OvSubtitle page;
    page.resize(892, 668);
    page.setParam(nullptr);
    auto *size = child<QComboBox>(&page, "cbFontSize");
    EXPECT_EQ(size->currentText(), QStringLiteral("40"));
    int position = 0;
    QString typed = QStringLiteral("5");
    EXPECT_EQ(size->validator()->validate(typed, position), QValidator::Acceptable);
    size->lineEdit()->setText(typed);
    QTest::mouseClick(child<QLabel>(&page, "previewImg"), Qt::LeftButton);
    EXPECT_EQ(size->currentText(), QStringLiteral("10"));
    EXPECT_EQ(page.currentRecord().font.pointSize(), 10);

    size->lineEdit()->setText(QStringLiteral("30"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(page.currentRecord().font.pointSize(), 30);

    for (const char *refused : {"0", "501", "05", "abc"}) {
        QString text = QString::fromLatin1(refused);
        EXPECT_NE(size->validator()->validate(text, position), QValidator::Acceptable) << refused;
    }
}

TEST_F(SubtitlePage, AMarkupLookingTextStaysExactlyAsTyped)
{
    const QString markup = QStringLiteral("<b>开场</b> & <i>字幕</i>");
    OvSubtitleMediaItem item(QStringLiteral("{markup}"), shortText(markup));
    OvSubtitle page;
    page.setParam(&item);
    EXPECT_EQ(child<QTextEdit>(&page, "textEdit")->toPlainText(), markup);
    child<QTextEdit>(&page, "textEdit")->moveCursor(QTextCursor::End);
    child<QTextEdit>(&page, "textEdit")->insertPlainText(QStringLiteral("!"));
    st_SubtitleMediaStru result;
    page.getParam(&result);
    EXPECT_EQ(result.text, markup + QStringLiteral("!"));
}

TEST_F(SubtitlePage, FoldingRefusesAZeroStripWidth)
{
    OvSubtitle page;
    page.setParam(nullptr);
    auto *foldSize = child<QLineEdit>(&page, "lineEdit_foldSize");
    foldSize->setText(QStringLiteral("0"));
    EXPECT_EQ(page.currentRecord().foldSize, 0) << "without folding 0 is admitted";
    child<QAbstractButton>(&page, "chkFold")->setChecked(true);
    EXPECT_EQ(foldSize->text(), QStringLiteral("1"));
    EXPECT_EQ(page.currentRecord().foldSize, 1);
    int position = 0;
    QString zero = QStringLiteral("0");
    EXPECT_EQ(foldSize->validator()->validate(zero, position), QValidator::Invalid);
    QString largest = QStringLiteral("8192");
    EXPECT_EQ(foldSize->validator()->validate(largest, position), QValidator::Acceptable);
    QString beyond = QStringLiteral("8193");
    EXPECT_NE(foldSize->validator()->validate(beyond, position), QValidator::Acceptable);
    st_SubtitleMediaStru result;
    page.getParam(&result);
    EXPECT_TRUE(result.fold);
    EXPECT_EQ(result.foldSize, 1);
}

TEST_F(SubtitlePage, TheTextAndItsStylesAreMeasuredInAutomaticModeButFamilyAndSizeAreNot)
{
    OvSubtitleMediaItem item(QStringLiteral("{measure}"), shortText(QStringLiteral("AB")));
    OvSubtitle page;
    page.setParam(&item);
    auto *width = child<QLineEdit>(&page, "edtWidth");
    child<QTextEdit>(&page, "textEdit")->setPlainText(QStringLiteral("ABCDEFGH\nIJ"));
    const QRect measured = OvSubtitle::measureText(page.currentRecord());
    EXPECT_EQ(width->text(), QString::number(measured.width()));
    EXPECT_EQ(child<QLineEdit>(&page, "edtHeight")->text(), QString::number(measured.height()));
    EXPECT_GT(measured.height(), QFontMetrics(page.currentRecord().font).height()) << "two lines";

    const QString before = width->text();
    child<QComboBox>(&page, "cbFontSize")->lineEdit()->setText(QStringLiteral("80"));
    QTest::keyClick(child<QComboBox>(&page, "cbFontSize")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(width->text(), before) << "a size change alone does not measure";
    child<QAbstractButton>(&page, "btnBold")->click();
    EXPECT_NE(width->text(), before) << "bold measures, now at the new size";
    EXPECT_TRUE(page.currentRecord().font.bold());
}

TEST_F(SubtitlePage, ScrollingRunsThePreviewAndStillModeHidesTheSpeedRow)
{
    OvSubtitle page;
    page.setParam(nullptr);
    auto *mode = child<QComboBox>(&page, "cbScrollMode");
    mode->setCurrentIndex(2);
    EXPECT_TRUE(child<QWidget>(&page, "cbScrollSpeed")->isVisibleTo(&page));
    EXPECT_TRUE(page.isPreviewRunning());
    child<QComboBox>(&page, "cbScrollSpeed")->setCurrentIndex(2);
    const int start = page.previewMaker()->position();
    page.previewTick();
    EXPECT_EQ(page.previewMaker()->position() - start, 6) << "a tick advances and fetches: two steps of 3";
    mode->setCurrentIndex(0);
    EXPECT_FALSE(child<QWidget>(&page, "cbScrollSpeed")->isVisibleTo(&page));
    EXPECT_TRUE(page.isPreviewRunning()) << "the timer restarts in still mode too";
    page.previewTick();
    EXPECT_EQ(page.previewMaker()->position(), 0);
}

TEST_F(SubtitlePage, ApplyWithABlankTextSendsNothingAndOtherwiseChangesTheItemOnce)
{
    OvSubtitleMediaItem item(QStringLiteral("{apply}"), shortText(QStringLiteral("旧字幕")));
    OvBusRecorder bus{1605};
    OvSubtitle page;
    page.setParam(&item);
    child<QTextEdit>(&page, "textEdit")->setPlainText(QStringLiteral("  \n\t "));
    page.onApply();
    EXPECT_TRUE(bus.ids.isEmpty());
    EXPECT_EQ(item.subtitleRecord().text, QStringLiteral("旧字幕"));

    child<QTextEdit>(&page, "textEdit")->setPlainText(QStringLiteral("新字幕"));
    child<QComboBox>(&page, "cbScrollMode")->setCurrentIndex(2);
    page.onApply();
    ASSERT_EQ(bus.ids, QList<int>{1605});
    EXPECT_EQ(bus.pointers.value(0), static_cast<void *>(&item));
    EXPECT_EQ(item.subtitleRecord().text, QStringLiteral("新字幕"));
    EXPECT_EQ(item.subtitleRecord().scrollDirection, 2);
    EXPECT_EQ(item.subtitleRecord().resourceid, QStringLiteral("{apply}"));

    OvSubtitle fresh;
    fresh.setParam(nullptr);
    fresh.onApply();
    EXPECT_EQ(bus.ids.size(), 1) << "a new subtitle has no item to apply to";

    // The same text again: still one message for the Apply.
    child<QComboBox>(&page, "cbScrollSpeed")->setCurrentIndex(4);
    page.onApply();
    EXPECT_EQ(bus.ids, (QList<int>{1605, 1605}));
    EXPECT_EQ(item.subtitleRecord().scrollSpeed, 5);
}

TEST_F(SubtitlePage, AStillPreviewIsScaledAgainWhenItsLabelGrows)
{
    OvSubtitle page;
    page.setParam(nullptr);
    const int before = page.currentPreview().width();
    page.resize(892, 668);
    page.show();
    QCoreApplication::processEvents();
    auto *label = child<QLabel>(&page, "previewImg");
    ASSERT_GT(label->width(), 300);
    EXPECT_NE(page.currentPreview().width(), before);
    EXPECT_TRUE(page.currentPreview().width() == label->width() || page.currentPreview().height() == label->height())
        << page.currentPreview().width() << " x " << page.currentPreview().height() << " in " << label->width() << " x "
        << label->height();
}

TEST_F(SubtitlePage, TheSettingsSeamIsFilledByThePage)
{
    EXPECT_TRUE(OvSubtitleSettingsPage::isAvailable());
    EXPECT_TRUE(OvSubtitleMediaItem::canEditSettings());
    EXPECT_NE(dynamic_cast<OvSubtitleSettingsRunner *>(OvSubtitleSettingsPage::instance()), nullptr);
}

} // namespace SubtitlePageTest
