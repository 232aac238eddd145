#include "keys/OvKeyInjector.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace KeyInjectorTest {

class KeyRecorder : public QWidget
{
public:
    explicit KeyRecorder(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    QList<QPair<int, int>> events;   // (event type, key)

protected:
    void keyPressEvent(QKeyEvent *event) override { events.append({int(QEvent::KeyPress), event->key()}); }
    void keyReleaseEvent(QKeyEvent *event) override { events.append({int(QEvent::KeyRelease), event->key()}); }
};

class OvKeyInjectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        focused = new KeyRecorder(&window);
        other = new KeyRecorder(&window);
        layout->addWidget(focused);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        focused->setFocus();
        QCoreApplication::processEvents();
    }

    QWidget window;
    KeyRecorder *focused = nullptr;
    KeyRecorder *other = nullptr;
};

TEST_F(OvKeyInjectorTest, EachKeyIsPressedAndReleasedOnTheFocusedWidgetOnly)
{
    ASSERT_EQ(QApplication::focusWidget(), focused);
    const Qt::Key keys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down,
                            Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Return};
    for (Qt::Key key : keys)
        EXPECT_TRUE(OvKeyInjector::injectKey(key));
    ASSERT_EQ(focused->events.size(), 14);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(focused->events[2 * i], qMakePair(int(QEvent::KeyPress), int(keys[i])));
        EXPECT_EQ(focused->events[2 * i + 1], qMakePair(int(QEvent::KeyRelease), int(keys[i])));
    }
    EXPECT_TRUE(other->events.isEmpty());
}

TEST_F(OvKeyInjectorTest, WithoutAFocusedWidgetNothingIsPressed)
{
    focused->clearFocus();
    window.hide();
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_FALSE(OvKeyInjector::injectKey(Qt::Key_Up));
    EXPECT_TRUE(focused->events.isEmpty());
    EXPECT_TRUE(other->events.isEmpty());
}

} // namespace KeyInjectorTest
