#pragma once
// Draws the output effects' meshes for the OpenGL renderer: one textured
// program (the picture as it is, no vertex colour) and the depth buffer the
// effects test against when the target is a texture.
#include "paint/GlMatrix.h"

#include "interfaces/OutWaveMesh.h"

#include <GL/glew.h>

#include <string>
#include <vector>

// One draw of an output effect: its mesh, drawn once per transform.
struct GlOutEffectDraw {
    using Vertex = OutWaveMesh::Vertex;
    const void* texture = nullptr;  // as GetNativeTexture handed it out
    const Vertex* vertices = nullptr;
    int vertexCount = 0;
    GLenum primitive = GL_TRIANGLES;
    // World x view x projection each, left-handed, depth 0..1 in clip space
    // and y up on the target, as the other renderer's fixed transforms take them.
    std::vector<GlMatrix> transforms;
    bool clearFirst = false;  // the target to transparent black and the depth to far
    bool depthTest = false;
};

class GlOutEffectPainter {
public:
    GlOutEffectPainter() = default;
    ~GlOutEffectPainter();
    GlOutEffectPainter(const GlOutEffectPainter&) = delete;
    GlOutEffectPainter& operator=(const GlOutEffectPainter&) = delete;

    bool isReady() const { return m_program != 0; }
    bool create(std::string* log);
    // With a current context only.
    void destroy();
    // The context is gone: forget the names without a GL call.
    void abandon() { m_program = m_vertexShader = m_fragmentShader = m_depth = 0; }
    // A depth buffer for a texture target of this size, attached to the
    // bound framebuffer; detachDepth takes it off again.
    bool attachDepth(int width, int height);
    void detachDepth();
    // Draws the mesh once per matrix (already in GL clip space).
    void draw(const GlOutEffectDraw& draw, const std::vector<GlMatrix>& clipTransforms, GLuint texture);

private:
    GLuint m_program = 0;
    GLuint m_vertexShader = 0;
    GLuint m_fragmentShader = 0;
    GLint m_position = -1;
    GLint m_uv = -1;
    GLint m_mvp = -1;
    GLint m_picture = -1;
    GLuint m_depth = 0;
    int m_depthWidth = 0;
    int m_depthHeight = 0;
};
