#pragma once
// The border frame of a program file's rectangle (its sub-frame 0): the
// outline the editors draw around the file, with text labels by id (2 the
// file's name label). The labels are kept here and handed to the player
// core's frame when the frame has one; the core knows an element by its
// text, so a label's current text addresses it there.
//
// Main thread only.
#include "interfaces/PlayerTypes.h"

#include <QMap>
#include <QString>

struct IOrvaneFrame;

class OvBorderFrame
{
public:
    struct Text
    {
        QString text;
        int pixelSize = 16;
        quint32 textColor = 0xffffffffu;
        quint32 backColor = 0x00ffffffu;
        int hPlace = 3;
        int vPlace = 3;
        bool visible = true;
    };

    // Holds a reference to the core's frame (none: labels are kept only).
    explicit OvBorderFrame(IOrvaneFrame *core = nullptr);
    ~OvBorderFrame();
    OvBorderFrame(const OvBorderFrame &) = delete;
    OvBorderFrame &operator=(const OvBorderFrame &) = delete;

    IOrvaneFrame *core() const { return m_core; }

    bool hasText(int id) const { return m_texts.contains(id); }
    // The label of the id, or null.
    const Text *text(int id) const;
    void addFrameText(int id, const Text &text);
    void setFrameTextVisible(int id, bool visible);
    void updateFrameText(int id, const QString &text, int pixelSize);
    void removeFrameText(int id);

    // The frame's drawing record; word 4 (handleFlags) carries the status
    // marks of the file (end mode, main file, sound, independent play).
    FRAME_PROPERTY frameProperty() const { return m_property; }
    void setFrameProperty(const FRAME_PROPERTY &property);

private:
    IOrvaneFrame *m_core = nullptr;
    FRAME_PROPERTY m_property{0xff00ffffu, 1, 1, 0.0f, 0, 0, 0};
    QMap<int, Text> m_texts;
};
