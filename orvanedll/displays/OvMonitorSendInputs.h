#pragma once
// What one NDI or Spout send of an output shows: render objects of the
// player core, each with its source rectangle and its place in the sent
// frame. An output shown in a simulated monitor window sends that window;
// otherwise it sends, for every open screen laid over it and every real-stage
// canvas that shows a program, the screen's region of the canvas where the
// screen lies on the output, scaled to the send size.
#include "interfaces/PlayerTypes.h"

#include <vector>

struct IOrvaneRenderObject;
class OvMonitorItem;

struct OvMonitorSendInputs
{
    // The player core takes no more per sender.
    static constexpr int maxInputs = 32;

    std::vector<IOrvaneRenderObject *> objects;
    std::vector<PointRect> sources;
    std::vector<PointRect> targets;

    int count() const { return int(objects.size()); }
    void append(IOrvaneRenderObject *object, const PointRect &source, const PointRect &target);

    // One input: the whole window, filling a width x height frame.
    static OvMonitorSendInputs forWindow(IOrvaneRenderObject *window, int width, int height);
    // Every real-stage canvas that shows a program (not one being switched
    // out), each over the whole width x height frame, capped at maxInputs.
    static OvMonitorSendInputs forStage(int width, int height);
    // Screens x canvases of the output (screen-major), capped at maxInputs;
    // none when the output's mapping rectangle has no area.
    static OvMonitorSendInputs forCanvases(OvMonitorItem *output, int width, int height);
    // The screen's mapping rectangle in the frame of the output's, each
    // corner's distances from the output's left and top edges scaled by
    // sx and sy.
    static PointRect targetIn(const PointRect &output, const PointRect &screen, float sx, float sy);
};
