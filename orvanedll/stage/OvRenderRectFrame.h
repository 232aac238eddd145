#pragma once
// A frame rectangle: a rectangle whose source is a player-core frame object
// (a border with edit handles, a text mask, a grid cell's outline), drawn
// over another rectangle. It keeps the drawing record last handed to the
// frame object, so that its updates hand the same colour and model again,
// and the texts of the frame's text elements by id: the core knows an
// element by its text, so the kept text addresses it there.
//
// Main thread only.
#include "stage/OvRenderRectBase.h"

#include <QMap>
#include <QSize>
#include <QString>

struct IOrvaneFrame;

class OvRenderRectFrame : public OvRenderRectBase
{
public:
    // A new frame's record: cyan outline, normal state, outline model.
    static FRAME_PROPERTY defaultProperty() { return {0xff00ffffu, 1, FRAME_MODEL_OUTLINE, 0.0f, 0, 0, 0}; }

    explicit OvRenderRectFrame(const st_RenderRectInfo &info, const FRAME_PROPERTY &property = defaultProperty());

    // The source as a frame object, or null when it is none.
    IOrvaneFrame *frameObject() const;

    // Hands the record to the frame object and keeps it; without a frame
    // object nothing is sent and nothing kept. The base's form (a sub-frame
    // by role) stays callable beside it.
    void setFrameProperty(const FRAME_PROPERTY &property);
    using OvRenderRectBase::setFrameProperty;
    FRAME_PROPERTY frameProperty() const { return m_property; }
    quint64 editModeBits() const { return m_editModeBits; }
    void setEditModeBits(quint64 bits) { m_editModeBits = bits; }

    // The box the core draws a text element into: the text's size in
    // "Arial" at the pixel size, with 20 pixels across and 10 down to spare.
    static QSize textBox(const QString &text, int pixelSize);

    // Text elements by id; each does nothing without a frame object.
    void addFrameText(int id, const QString &text, int pixelSize, quint32 textColor, quint32 backColor, int hPlace,
                      int vPlace, bool visible);
    void updateFrameText(int id, const QString &text, int pixelSize);
    void removeFrameText(int id);
    void setFrameTextVisible(int id, bool visible);
    QString frameText(int id) const { return m_texts.value(id); }

    // Also hands the angle to the frame object.
    void update(bool notify) override;

private:
    QMap<int, QString> m_texts;
    quint64 m_editModeBits = 3;
    FRAME_PROPERTY m_property = defaultProperty();
};
