#pragma once
// What the system knows of the W2 processor's arrangement: how the picture
// a W2 takes from a display output is divided among its outputs for each
// input size (the split rules, the first that accepts a size wins), how a
// W2 output is told by the monitor name in its EDID, and the configuration
// page, opened from menu command 2090 and from the output editor's W2
// button. The one manager is made among the early singletons and answers
// the output editor's port cells as well; it keeps no settings.
// Tests may install other answers.
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <tuple>

struct W2SplitRule
{
    std::function<QList<std::tuple<QString, QRectF>>(const QSize &)> makeRects;
    std::function<bool(const QSize &)> matches;
};

class QWidget;

class W2Manager : public QObject, public OvInstalledSeam<W2Manager>
{
    Q_OBJECT
public:
    struct PortArea
    {
        QRect rect;
        QString portName;
    };
    static W2Manager *instance() { return shared(); }
    // Makes the one manager, installs it for the Monitor commands and the
    // output editor, and registers menu command 2090; once only.
    static W2Manager *create();

    W2Manager();
    ~W2Manager() override = default;

    // The regions of the first rule that accepts the size.
    QList<std::tuple<QString, QRectF>> splitRects(const QSize &size) const;
    virtual QList<PortArea> portLayouts(const QSize &realSize) const;
    // Opens the configuration page modally over `parent` (the main window
    // when null) and returns when it is closed.
    virtual void showCfgDlg(QWidget *parent = nullptr);

    // An EDID block of a W2 output: "PSW2" at byte 113 (a built-in unit) or
    // "W2" there (an external unit).
    static bool isW2Edid(const uchar *edid, int size);
    // "PSW2_n"'s first six characters, "W2" for an external unit, empty for
    // any other display.
    static QString w2EdidName(const uchar *edid, int size);
    // 0 for an external unit, n - 1 but at least 1 for "PSW2_n", -1 for any
    // other display and for a bare "PSW2".
    static int w2EdidIndex(const uchar *edid, int size);

    static constexpr int settingsMenuCommand = 2090;

    bool autoRelease = true;
    QList<W2SplitRule> rules;
};
