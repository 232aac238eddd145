#include "StubWebViews.h"

#include "runner/OvBrowserRunner.h"
#include "runner/UrlLineEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QUuid>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace urllineedittest {

class UrlLineEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrowserParams params;
        params.addresses = QStringList{"http://one/", "http://two/"};
        params.currentAddress = "http://two/";
        params.memoryKey = QUuid::createUuid().toString();
        window = std::make_unique<OvBrowserRunner>(params);
        line = window->findChild<UrlLineEdit *>(QStringLiteral("urlEdit"));
        ASSERT_NE(nullptr, line);
    }
    QLineEdit *edit() { return line->lineEdit(); }
    StubView *current() { return static_cast<StubView *>(window->tabs()->currentView()); }
    void leave()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(line, &out);
    }

    StubWebViews stubs;
    std::unique_ptr<OvBrowserRunner> window;
    UrlLineEdit *line = nullptr;
};

TEST_F(UrlLineEditTest, ItShowsTheCurrentTabsAddressAndOnlyThat)
{
    EXPECT_EQ(QStringLiteral("http://two/"), edit()->text());
    window->tabs()->setCurrentIndex(0);
    EXPECT_EQ(QStringLiteral("http://one/"), edit()->text());
    // A background tab's address leaves the line alone.
    window->tabs()->setViewUrl(window->tabs()->viewAt(1), QStringLiteral("http://elsewhere/"));
    EXPECT_EQ(QStringLiteral("http://one/"), edit()->text());
    window->tabs()->setViewUrl(window->tabs()->viewAt(0), QStringLiteral("http://moved/"));
    EXPECT_EQ(QStringLiteral("http://moved/"), edit()->text());
}

TEST_F(UrlLineEditTest, ClearedAndLeftItShowsTheAddressAgainButTypedTextStays)
{
    line->findChild<QAbstractButton *>(QStringLiteral("clearButton"))->click();
    EXPECT_EQ(QString(), edit()->text());
    leave();
    EXPECT_EQ(QStringLiteral("http://two/"), edit()->text());
    edit()->setText(QStringLiteral("typed.example"));
    leave();
    EXPECT_EQ(QStringLiteral("typed.example"), edit()->text());
    EXPECT_EQ(QStringLiteral("http://two/"), current()->address) << "typing alone loads nothing";
    emit edit()->returnPressed();
    EXPECT_EQ(QStringLiteral("http://typed.example"), current()->address);
}

TEST_F(UrlLineEditTest, TheProgressBarIsDrawnOnlyWithoutFocus)
{
    window->resize(957, 635);
    window->setOnScreen(true);
    window->show();
    QApplication::setActiveWindow(window.get());
    QMetaObject::invokeMethod(line, "setProgress", Q_ARG(int, 40));
    line->setFocus();
    ASSERT_TRUE(line->hasFocus());
    EXPECT_TRUE(line->progressBar().isEmpty());
    line->clearFocus();
    const QRect bar = line->progressBar();
    ASSERT_FALSE(bar.isEmpty());
    const QRect contents = line->contentsRect();
    EXPECT_LE(bar.left(), contents.left() + 2) << "it starts at the left";
    EXPECT_NEAR(bar.width(), bar.height() > 0 ? int(float(line->width() - 2) / 100.0f * 40.0f) : 0, 3);
    const QImage drawn = line->grab().toImage();
    EXPECT_EQ(QColor(QStringLiteral("#F1F9FF")).rgb(), drawn.pixel(bar.left() + 1, bar.center().y()) | 0xFF000000u);
    EXPECT_NE(QColor(QStringLiteral("#F1F9FF")).rgb(), drawn.pixel(bar.right() + 30, bar.center().y()) | 0xFF000000u);
}

} // namespace urllineedittest
