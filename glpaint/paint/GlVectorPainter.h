#pragma once
// The renderer's vector layer in place of a vector-drawing kit: filled
// rectangles and quads, outlines and polylines, and text from glyph atlases,
// all as triangles in target pixels through one small program. After every
// call no program and no texture of the layer stays bound; the framebuffer,
// the viewport and the caller's blending are the caller's to keep.
#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GlVectorPainter {
public:
    struct Vertex {
        float x, y;
        float u, v;
    };
    enum class Blend { Replace, SourceOver };

    GlVectorPainter() = default;
    ~GlVectorPainter();
    GlVectorPainter(const GlVectorPainter&) = delete;
    GlVectorPainter& operator=(const GlVectorPainter&) = delete;

    // Builds the program; the main context must be current.
    bool create(std::string* log);
    void destroy();
    // Forgets the program without a GL call (its context is gone).
    void abandon() { m_program = m_vertexShader = m_fragmentShader = 0; }
    bool isReady() const { return m_program != 0; }

    // Triangles (three vertices each) in the colour; with an atlas texture
    // the colour's alpha is multiplied by the atlas coverage at (u, v).
    void drawTriangles(const std::array<float, 16>& mvp, const std::vector<Vertex>& triangles, uint32_t argb,
                       GLuint atlas, Blend blend);

    // Number of draw calls made (for tests and statistics).
    uint64_t drawCalls() const { return m_drawCalls; }

private:
    GLuint m_program = 0;
    GLuint m_vertexShader = 0;
    GLuint m_fragmentShader = 0;
    GLint m_position = -1;
    GLint m_uv = -1;
    GLint m_mvp = -1;
    GLint m_color = -1;
    GLint m_atlas = -1;
    GLint m_useAtlas = -1;
    uint64_t m_drawCalls = 0;
};
