#pragma once
// The W2 video processor's port cells as the output editor lays them over
// an output bound to one of its outputs (the processor's split of that
// size), and its configuration page. Tests may install other answers.
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

class OvW2PortCells : public OvInstalledSeam<OvW2PortCells>
{
public:
    struct Cell
    {
        QRect area;       // in the output's pixels
        QString port;     // the port's name
    };

    virtual ~OvW2PortCells() = default;
    // The cells of an output of that size.
    virtual QList<Cell> portRects(int width, int height) const;
    // Runs the processor's configuration page modally; returns when it closes.
    virtual void showSettings(QWidget *parent);

    // Menu command 2090 opens the page as the output editor's W2 button does.
    static constexpr int settingsMenuCommand = 2090;
    static void registerMenuCommand();
};
