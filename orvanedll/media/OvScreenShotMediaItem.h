#pragma once
// The screen-shot item: a live capture of a monitor or a region of it at ten
// frames per second. The one shared core object is re-opened when the
// settings or the size of the captured screen change, and the program file
// items that show it follow the captured size.
#include "media/OvCoreSingleCoreMediaItemBase.h"
#include "media/st_ScreenShotMediaStru.h"

#include <QPointer>
#include <QSize>

#include <memory>

class OvMediaGroup;
class QScreen;

class OvScreenShotMediaItem : public OvCoreSingleCoreMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int captureFps = 10;

    OvScreenShotMediaItem(const QString &guid, const st_ScreenShotMediaStru &record);
    ~OvScreenShotMediaItem() override;

    static OvMediaItemBase *createFromPack(OvDataPack pack);
    static OvScreenShotMediaItem *create(OvMediaGroup *group, const QString &guid,
                                         const st_ScreenShotMediaStru &record);
    // The first free "截屏<n>" among the screen-shot items of the library.
    static QString defaultName();
    static QString defaultName(const QStringList &taken);

    long openCore(IOrvaneRenderObject *core) override;
    void updateFromPack(const OvDataPack &pack) override;

    // Takes new capture settings (on this station only) and re-opens the capture.
    void applySettings(const st_ScreenShotMediaStru &record);
    const st_ScreenShotMediaStru &screenRecord() const { return *m_shot; }

public slots:
    // The captured screen changed size: its region is scaled from the
    // screen's old size to the new one. Other screens are ignored.
    void onScreenSizeChanged(QScreen *screen, int width, int height);

private:
    void deriveSize();
    void reopen();
    void watchCapturedScreen();

    std::shared_ptr<st_ScreenShotMediaStru> m_shot;
    QPointer<QScreen> m_screen;
    QSize m_screenSize;
};
