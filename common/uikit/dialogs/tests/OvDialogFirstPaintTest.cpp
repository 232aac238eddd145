// A dialog's first paint: as the window shows, the platform's store is made
// at the window's size with all its pages mapped, before anything paints;
// the first paint then paints every widget once and the whole window (what
// the platform holds is the window's own picture), bare or framed, and also
// when the window changes size before it paints.
#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"

#include "support/OvDialogAutoAnswer.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <qpa/qplatformbackingstore.h>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace {

// Counts each child's paints.
class PaintCount : public QObject
{
public:
    std::vector<int> counts;
    std::vector<QWidget *> watched;

    void watch(QWidget *widget)
    {
        watched.push_back(widget);
        counts.push_back(0);
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            for (size_t i = 0; i < watched.size(); ++i)
                if (watched[i] == object)
                    ++counts[i];
        return false;
    }
};

class ColouredBody : public OvDialogContentBase
{
public:
    PaintCount paints;

    ColouredBody()
    {
        auto *column = new QVBoxLayout(this);
        for (const char *colour : {"#255085", "#3c3d41", "#2c2d2e"}) {
            auto *label = new QLabel(QStringLiteral("区域 %1").arg(QLatin1String(colour)), this);
            label->setAutoFillBackground(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, QColor(QLatin1String(colour)));
            label->setPalette(palette);
            column->addWidget(label);
            paints.watch(label);
        }
    }
};

// The platform's image of `window`'s store: null when there is none yet.
const QImage *storeImage(QWidget *window)
{
    QBackingStore *store = window->backingStore();
    QPaintDevice *device = store && store->handle() ? store->handle()->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<const QImage *>(device) : nullptr;
}

bool allPagesResident(const QImage &image)
{
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(image.constBits()) / page * page;
    const size_t bytes = reinterpret_cast<uintptr_t>(image.constBits()) + size_t(image.sizeInBytes()) - start;
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    if (mincore(reinterpret_cast<void *>(start), bytes, resident.data()) != 0)
        return false;
    for (unsigned char flag : resident)
        if (!(flag & 1))
            return false;
    return true;
}

// What the platform shows of `window` is the window's own picture.
void expectWholePicture(QWidget *window)
{
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage own = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), own.size());
    EXPECT_TRUE(shown == own) << "the first paint left part of the window unpainted";
}

} // namespace

TEST(DialogFirstPaint, TheStoreIsMappedAtShowAndTheWindowPaintedOnce)
{
    struct Case
    {
        const char *label;
        QSize size;
        QSize resizedBeforePaint;
    };
    const Case cases[] = {
        {"small", QSize(320, 200), QSize()},
        {"large", QSize(1322, 619), QSize()},
        {"resized before its paint", QSize(900, 500), QSize(1000, 560)},
    };
    for (const Case &c : cases) {
        ColouredBody body;
        body.resize(c.size);
        body.show();
        const QImage *image = storeImage(&body);
        ASSERT_NE(image, nullptr) << c.label;
        EXPECT_EQ(image->size(), c.size * body.devicePixelRatioF()) << c.label;
        EXPECT_TRUE(allPagesResident(*image)) << c.label;
        if (c.resizedBeforePaint.isValid())
            body.resize(c.resizedBeforePaint);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&body, 30000)) << c.label;
        QApplication::processEvents();
        for (size_t i = 0; i < body.paints.counts.size(); ++i)
            EXPECT_EQ(body.paints.counts[i], 1) << c.label << " child " << i;
        expectWholePicture(&body);
        // Shown again, the window keeps the store it has.
        body.hide();
        body.show();
        QApplication::processEvents();
        EXPECT_EQ(storeImage(&body)->size(), body.size() * body.devicePixelRatioF()) << c.label;
        expectWholePicture(&body);
    }
}

TEST(DialogFirstPaint, AFramedBodyPaintsItsWholeDialogOnce)
{
    auto *body = new ColouredBody;
    body->resize(600, 400);
    OvFrameDialog frame(QStringLiteral("名称"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel);
    OvDialogAutoAnswer answer;
    answer.run([&](QWidget *dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, 30000));
        QApplication::processEvents();
        for (size_t i = 0; i < body->paints.counts.size(); ++i)
            EXPECT_EQ(body->paints.counts[i], 1) << "child " << i;
        expectWholePicture(dialog);
        frame.done(OvFrameDialog::Cancel);
    });
    frame.exec(nullptr, true);
    EXPECT_EQ(answer.answered(), 1);
}
