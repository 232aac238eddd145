#include "paint/GlOutEffectPainter.h"

#include "paint/CELLProgram.h"
#include "paint/GlEffectSources.h"
#include "paint/GlErrorCheck.h"

namespace {

const char* const kFragmentText = R"GLSL(#version 300 es
precision highp float;
uniform sampler2D _picture;
in vec2 _outUV;
in vec2 _outUV1;
out vec4 _fragColor;

void main()
{
    _fragColor = texture(_picture, _outUV);
}
)GLSL";

} // namespace

GlOutEffectPainter::~GlOutEffectPainter()
{
    destroy();
}

bool GlOutEffectPainter::create(std::string* log)
{
    destroy();
    CELLProgram program;
    if (!program.build(GlEffectSources::vertexText("vector"), kFragmentText, log))
        return false;
    m_program = GLuint(program._program);
    m_vertexShader = GLuint(program._vHandle);
    m_fragmentShader = GLuint(program._pHandle);
    m_position = GL_VALUE(glGetAttribLocation(m_program, "_position"));
    m_uv = GL_VALUE(glGetAttribLocation(m_program, "_uv"));
    m_mvp = GL_VALUE(glGetUniformLocation(m_program, "_MVP"));
    m_picture = GL_VALUE(glGetUniformLocation(m_program, "_picture"));
    return m_position >= 0 && m_uv >= 0;
}

void GlOutEffectPainter::destroy()
{
    if (m_program) {
        GL_CALL(glDeleteProgram(m_program));
        GL_CALL(glDeleteShader(m_vertexShader));
        GL_CALL(glDeleteShader(m_fragmentShader));
    }
    if (m_depth)
        GL_CALL(glDeleteRenderbuffers(1, &m_depth));
    m_program = m_vertexShader = m_fragmentShader = m_depth = 0;
    m_depthWidth = m_depthHeight = 0;
}

bool GlOutEffectPainter::attachDepth(int width, int height)
{
    if (!m_depth)
        GL_CALL(glGenRenderbuffers(1, &m_depth));
    GL_CALL(glBindRenderbuffer(GL_RENDERBUFFER, m_depth));
    if (width != m_depthWidth || height != m_depthHeight) {
        GL_CALL(glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height));
        m_depthWidth = width;
        m_depthHeight = height;
    }
    GL_CALL(glBindRenderbuffer(GL_RENDERBUFFER, 0));
    GL_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth));
    return GL_VALUE(glCheckFramebufferStatus(GL_FRAMEBUFFER)) == GL_FRAMEBUFFER_COMPLETE;
}

void GlOutEffectPainter::detachDepth()
{
    GL_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0));
}

void GlOutEffectPainter::draw(const GlOutEffectDraw& draw, const std::vector<GlMatrix>& clipTransforms,
                              GLuint texture)
{
    if (!m_program || !draw.vertices || draw.vertexCount <= 0)
        return;
    GL_CALL(glUseProgram(m_program));
    GL_CALL(glActiveTexture(GL_TEXTURE0));
    GL_CALL(glBindTexture(GL_TEXTURE_2D, texture));
    GL_CALL(glBindSampler(0, 0));
    GL_CALL(glUniform1i(m_picture, 0));
    const GLsizei stride = GLsizei(sizeof(GlOutEffectDraw::Vertex));
    GL_CALL(glEnableVertexAttribArray(GLuint(m_position)));
    GL_CALL(glVertexAttribPointer(GLuint(m_position), 3, GL_FLOAT, GL_FALSE, stride, &draw.vertices[0].x));
    GL_CALL(glEnableVertexAttribArray(GLuint(m_uv)));
    GL_CALL(glVertexAttribPointer(GLuint(m_uv), 2, GL_FLOAT, GL_FALSE, stride, &draw.vertices[0].u));
    for (const GlMatrix& transform : clipTransforms) {
        const std::array<float, 16> mvp = transform.toFloats();
        GL_CALL(glUniformMatrix4fv(m_mvp, 1, GL_FALSE, mvp.data()));
        GL_CALL(glDrawArrays(draw.primitive, 0, draw.vertexCount));
    }
    GL_CALL(glDisableVertexAttribArray(GLuint(m_position)));
    GL_CALL(glDisableVertexAttribArray(GLuint(m_uv)));
    GL_CALL(glBindTexture(GL_TEXTURE_2D, 0));
    GL_CALL(glUseProgram(0));
}
