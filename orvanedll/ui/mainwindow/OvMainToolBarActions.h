#pragma once
// The buttons of the main window's tool bar and the main-menu command ids
// they answer. Installed into the shell's tool bar as its builder when this
// library is part of the process.
#include <QCoreApplication>
#include <QStringList>

class OvToolBar;
class QAction;
class QWidget;

class OvMainToolBarActions
{
    Q_DECLARE_TR_FUNCTIONS(OvToolBar)
public:
    // Adds every button of the bar, in order, with its menu command ids and
    // the station-role handler (bus message 2515).
    static void fill(OvToolBar *toolBar);

    // The frame-rate overlay of every placed media on or off.
    static void applyShowFps(QAction *action, bool show);
    // Asks which related slaves get the project and hands them on.
    static void updateSlaves(QWidget *parent);
    // The chosen names that are slaves with a built relation, in the chosen
    // order.
    static QStringList relatedSlaves(const QStringList &chosen);
    static void showBrightnessDialog(QWidget *parent);

    // Bus messages: the station's role changed; the frame-rate overlay
    // switched (value: bool, the new state).
    enum Message { StationRoleChanged = 2515, FrameRateOverlay = 1111 };
};
