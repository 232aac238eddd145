#include "paint/GlVectorPainter.h"

#include "paint/CELLProgram.h"
#include "paint/GlEffectSources.h"
#include "paint/GlErrorCheck.h"
#include "paint/GlShaderTexts.h"

GlVectorPainter::~GlVectorPainter()
{
    destroy();
}

bool GlVectorPainter::create(std::string* log)
{
    destroy();
    CELLProgram program;
    const std::string vertex = GlEffectSources::vertexText("vector");
    const std::string fragment = "#version 300 es \n" + GlShaderTexts::text("vector");
    if (!program.build(vertex, fragment, log))
        return false;
    m_program = GLuint(program._program);
    m_vertexShader = GLuint(program._vHandle);
    m_fragmentShader = GLuint(program._pHandle);
    m_position = GL_VALUE(glGetAttribLocation(m_program, "_position"));
    m_uv = GL_VALUE(glGetAttribLocation(m_program, "_uv"));
    m_mvp = GL_VALUE(glGetUniformLocation(m_program, "_MVP"));
    m_color = GL_VALUE(glGetUniformLocation(m_program, "_color"));
    m_atlas = GL_VALUE(glGetUniformLocation(m_program, "_atlas"));
    m_useAtlas = GL_VALUE(glGetUniformLocation(m_program, "_useAtlas"));
    return true;
}

void GlVectorPainter::destroy()
{
    if (m_program) {
        GL_CALL(glDeleteProgram(m_program));
        GL_CALL(glDeleteShader(m_vertexShader));
        GL_CALL(glDeleteShader(m_fragmentShader));
    }
    m_program = m_vertexShader = m_fragmentShader = 0;
}

void GlVectorPainter::drawTriangles(const std::array<float, 16>& mvp, const std::vector<Vertex>& triangles,
                                    uint32_t argb, GLuint atlas, Blend blend)
{
    if (!m_program || triangles.empty())
        return;
    ++m_drawCalls;
    GL_CALL(glUseProgram(m_program));
    GL_CALL(glUniformMatrix4fv(m_mvp, 1, GL_FALSE, mvp.data()));
    GL_CALL(glUniform4f(m_color, float((argb >> 16) & 255) / 255.0f, float((argb >> 8) & 255) / 255.0f,
                        float(argb & 255) / 255.0f, float(argb >> 24) / 255.0f));
    GL_CALL(glUniform1i(m_useAtlas, atlas != 0 ? 1 : 0));
    if (atlas != 0) {
        GL_CALL(glActiveTexture(GL_TEXTURE0));
        GL_CALL(glBindTexture(GL_TEXTURE_2D, atlas));
        GL_CALL(glUniform1i(m_atlas, 0));
    }
    if (blend == Blend::Replace) {
        GL_CALL(glDisable(GL_BLEND));
    } else {
        GL_CALL(glEnable(GL_BLEND));
        GL_CALL(glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    }
    // Positions (x, y) and texture coordinates (u, v) straight from memory.
    const GLsizei stride = GLsizei(sizeof(Vertex));
    GL_CALL(glEnableVertexAttribArray(GLuint(m_position)));
    GL_CALL(glVertexAttribPointer(GLuint(m_position), 2, GL_FLOAT, GL_FALSE, stride, &triangles[0].x));
    if (m_uv >= 0) {
        GL_CALL(glEnableVertexAttribArray(GLuint(m_uv)));
        GL_CALL(glVertexAttribPointer(GLuint(m_uv), 2, GL_FLOAT, GL_FALSE, stride, &triangles[0].u));
    }
    GL_CALL(glDrawArrays(GL_TRIANGLES, 0, GLsizei(triangles.size())));
    GL_CALL(glDisableVertexAttribArray(GLuint(m_position)));
    if (m_uv >= 0)
        GL_CALL(glDisableVertexAttribArray(GLuint(m_uv)));
    if (atlas != 0)
        GL_CALL(glBindTexture(GL_TEXTURE_2D, 0));
    GL_CALL(glUseProgram(0));
}
