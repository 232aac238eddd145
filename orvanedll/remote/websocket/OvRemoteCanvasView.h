#pragma once
// The program editor's canvas view as the remote client sees it: the
// visible part of the 49920 x 27904 canvas, in canvas units, truncated
// toward zero. The editor is the one the program editor registered with the
// service; a host without one (the display station), or one whose editor is
// hidden or has no size, has no view: the canvas commands then do nothing.
#include <QJsonObject>

class OvRenderEditWidget;
class QWidget;
struct PointRect;

class OvRemoteCanvasView
{
public:
    static constexpr int canvasWidth = 49920;
    static constexpr int canvasHeight = 27904;

    // The canvas editor of the registered program editing area, or null
    // when there is none or either has no size.
    static OvRenderEditWidget *editorOf(QWidget *programEditWidget);
    // The canvas view object of the editor's visible area.
    static QJsonObject viewObject(const PointRect &visible);
    // The view object of the registered editor; empty without one.
    static QJsonObject viewObjectOf(QWidget *programEditWidget);
};
