#pragma once
// The marks on this machine's graphics outputs, one per output, numbered
// from 1, so that the physical displays can be told apart while outputs are
// mapped. On a master the marks of the connected display stations switch
// with the local ones (station message 10012). The marks follow a changed
// set of displays while they are shown. Main thread only.
#include "command/OvCommandTypes.h"

#include <QList>
#include <QObject>

class OvDataPack;
class OvMarkScreen;

class OvMonitorMarker : public QObject
{
    Q_OBJECT
public:
    static constexpr int showMarksMessage = 10012;
    static constexpr int markWidth = 420;
    static constexpr int markHeight = 300;

    static OvMonitorMarker *instance();
    OvMonitorMarker();
    ~OvMonitorMarker() override;

    void showMarks();
    void hideMarks();
    bool isShowing() const { return !marks.isEmpty(); }
    const QList<OvMarkScreen *> &shownMarks() const { return marks; }

    // A peer's message 10012 ("bShow"): obeyed only from a master that
    // proved the station secret; answers whether it was.
    bool takeShowMessage(const OvDataPack &pack, const OvCMD::CommandOrigin &origin);

    bool deleteAtRelease = true;

public Q_SLOTS:
    void screenCountChanged(int count);

private:
    void deleteMarks();
    // On a master with a core: tells the display stations to show or hide.
    void tellDisplayStations(bool show);

    QList<OvMarkScreen *> marks;
};
