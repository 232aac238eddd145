#pragma once
// The remote commands on the program files of the canvas: drop a library
// item at a point of the client's preview, remove a file or clear the
// stage, move and turn a file to four corners, select it, read and change
// its mute, play state, volume and position, change its layer order, and
// list every file. Each operation returns the reply text; a GUID that names
// no live program file changes nothing.
#include <QJsonObject>
#include <QString>

class QWidget;

class OvRemoteProgramFileCommands
{
public:
    // The layer-order commands of the program editor's menu.
    enum LayerMenu { BringToTop = 1588, SendToBottom = 1589, MoveDownOne = 1590, MoveUpOne = 1591 };
    enum DropError { UnknownError = 0, AddingRefused = 2 };
    static constexpr int mostVolume = 100;
    static constexpr unsigned long videoOrAudio = 0x1 | 0x2;
    static constexpr unsigned long audioType = 0x2;

    static QString dropFile(const QJsonObject &request, QWidget *programEditWidget, int loginMode, const QString &id);
    static QString deleteProgFile(const QJsonObject &request, const QString &id);
    static QString clearFileOnCanvas(const QString &id);
    static QString filePositionChanged(const QJsonObject &request, const QString &id);
    static QString getCurSelectFile(const QString &id);
    static QString setCurSelectFile(const QJsonObject &request, const QString &id);
    static QString getProgFileMute(const QJsonObject &request, const QString &id);
    static QString setProgFileMute(const QJsonObject &request, const QString &id);
    static QString getProgFilePlayState(const QJsonObject &request, const QString &id);
    static QString setProgFilePlayState(const QJsonObject &request, const QString &id);
    static QString getProgFileVolume(const QJsonObject &request, const QString &id);
    static QString setProgFileVolume(const QJsonObject &request, const QString &id);
    static QString progFileSeek(const QJsonObject &request, const QString &id);
    static QString layerAdjust(const QJsonObject &request, const QString &id);
    static QString updateProgFileList(const QString &id);

    // The rotation of the corners' top edge in degrees.
    static float topEdgeDegrees(const struct PointRect &corners);
    // A position text read as milliseconds, within [0, duration] (a
    // duration that is not known bounds nothing above).
    static qint64 seekPosition(const QString &text, qint64 duration);

private:
    static QJsonObject dropRefusal(int error);
};
