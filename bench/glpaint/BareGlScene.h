#pragma once
// The anchor of the GlPaint bench: the same pictures drawn with bare GL calls
// on the current context (one small program, one vertex buffer, a frame
// buffer of full-HD size), so the figures show what GlPaint's own work costs
// beyond the GL driver's. Made and used on the thread whose context is current.
#include <GL/glew.h>

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

class BareGlScene {
public:
    BareGlScene();
    ~BareGlScene();
    BareGlScene(const BareGlScene&) = delete;
    BareGlScene& operator=(const BareGlScene&) = delete;

    bool ready() const { return m_ready; }
    // Pictures of BGRA frames, one texture each.
    void setItems(const AVFrame* bgra, int count);
    // Clears the target and draws every item over the whole of it, blended;
    // with the effect, a brightness change and a soft edge as well.
    void drawItems(bool effect);
    // Uploads the three planes of a YUV 4:2:0 frame and draws it converted.
    void uploadAndDraw(const AVFrame* yuv);
    // Reads the whole target back as BGRA.
    void readBack(std::vector<uint8_t>* pixels);

private:
    GLuint program(const char* fragment);
    void drawQuad(GLuint program);

    bool m_ready = false;
    GLuint m_plain = 0, m_effect = 0, m_yuv = 0;
    GLuint m_buffer = 0, m_frameBuffer = 0, m_target = 0;
    GLuint m_planes[3] = {0, 0, 0};
    std::vector<GLuint> m_items;
};
