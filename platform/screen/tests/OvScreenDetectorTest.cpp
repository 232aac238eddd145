// The screen detector: one per GUI process, the screens watched from the
// start, and a size signal only for a real change of size.
#include "screen/OvScreenDetector.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ScreenDetector, OneWatchOverTheScreensThatSpeaksOnlyOfNewSizes)
{
    OvScreenDetector *detector = OvScreenDetector::instance();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(OvScreenDetector::instance(), detector);
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize size = screen->geometry().size();
    EXPECT_EQ(detector->knownSize(screen), size);

    QSignalSpy sized(detector, &OvScreenDetector::screenSizeChanged);
    detector->noticeGeometry(screen, QRect(QPoint(100, 0), size));
    EXPECT_EQ(sized.count(), 0) << "a move alone";
    detector->noticeGeometry(screen, QRect(0, 0, 0, 0));
    EXPECT_EQ(sized.count(), 0) << "an empty geometry";
    const QSize other = size + QSize(64, 32);
    detector->noticeGeometry(nullptr, QRect(QPoint(), other));
    EXPECT_EQ(sized.count(), 0) << "a screen not watched";
    detector->noticeGeometry(screen, QRect(QPoint(), other));
    ASSERT_EQ(sized.count(), 1);
    EXPECT_EQ(sized.at(0).at(0).value<QScreen *>(), screen);
    EXPECT_EQ(sized.at(0).at(1).toInt(), other.width());
    EXPECT_EQ(sized.at(0).at(2).toInt(), other.height());
    EXPECT_EQ(detector->knownSize(screen), other);
    detector->noticeGeometry(screen, QRect(QPoint(), other));
    EXPECT_EQ(sized.count(), 1) << "the same size again";
    detector->noticeGeometry(screen, QRect(QPoint(), size));
    EXPECT_EQ(sized.count(), 2);
}
