#pragma once
// What a web page item holds of its link: its requests go to the link on the
// link's thread, the runner's reports come back as signals on the item's
// thread. A request made before the runner has connected is dropped.
#include "media/BrowserParams.h"

#include "invoker/Dispacher.h"

#include <QImage>

class OvBrowserDispacher : public Dispacher
{
    Q_OBJECT
public:
    using Dispacher::Dispacher;

    void attach(Receiver *receiver) override;

    void enterSetting();
    void quit();
    void setMute(bool mute);
    void changeUrl(const QString &url);
    void updateParams(const BrowserParams &params);
    void requestWholeImage();

Q_SIGNALS:
    void transDone(int result, QString reason);
    void loadFinished(QString title, QImage image, QString url);
    void settingDone(BrowserParams params);
};
