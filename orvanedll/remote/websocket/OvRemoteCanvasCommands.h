#pragma once
// The remote commands of the program editor's canvas view, of thumbnails
// and of web pages: zoom the canvas editor a step in or out, scroll it, read
// its visible area, fetch a library item's thumbnail, and change a web page
// item's address. Without a registered editor (or with one of no size) the
// canvas commands do nothing. Each operation returns the reply text.
#include <QJsonObject>
#include <QString>

class QWidget;

class OvRemoteCanvasCommands
{
public:
    static QString canvasScaleChanged(const QJsonObject &request, QWidget *programEditWidget, const QString &id);
    static QString canvasViewArea(const QJsonObject &request, QWidget *programEditWidget, const QString &id);
    static QString getViewCanvasInfo(QWidget *programEditWidget, const QString &id);
    static QString getThumbnail(const QJsonObject &request, const QString &id);
    static QString setBrowserUrl(const QJsonObject &request, const QString &id);
};
