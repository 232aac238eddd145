#pragma once
// The records a central-control module keeps: the common module's panel
// (name, command tree, layout, icon) and the splicer's additions (how the
// splicer is reached and how its inputs and windows pair with an audio
// matrix). The splicer record extends the common one, so one shared
// pointer serves both module classes. (`st_AudioMatrixInfoStru` is also
// known as the audio-matrix maps.)
#include "control/centralcontrol/OvCCtrlCmdLet.h"

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>

namespace CentralControl {

struct st_CommonModuleStru
{
    virtual ~st_CommonModuleStru() = default;

    QString name;
    CmdLetPtr root = CmdLetPtr::create();
    int lineMaxNum = 4;
    // 1 horizontal, 2 vertical.
    int orientation = 1;
    bool visible = true;
    QString guid;
    int imageIndex = 0;
};

// Pairs of ids as the operator typed them; duplicates and empty ids stay.
struct st_AudioMatrixInfoStru
{
    QList<QPair<QString, QString>> signalSourceAudioInputMap;
    QList<QPair<QString, QString>> windowAudioOutputMap;
};

struct st_SplicerModuleStru : st_CommonModuleStru
{
    int company = 0;
    int deviceType = 0;
    int connectionType = st_CommonCmdLet::Udp;
    QString address;
    int port = 56000;
    QString com = QStringLiteral("COM1");
    int baudRate = 115200;
    bool enableCmd = false;
    bool enableAudioMap = false;
    QSharedPointer<st_AudioMatrixInfoStru> audioMatrixInfo = QSharedPointer<st_AudioMatrixInfoStru>::create();
};

} // namespace CentralControl
