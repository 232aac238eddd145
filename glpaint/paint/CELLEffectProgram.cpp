#include "paint/CELLEffectProgram.h"

#include "paint/GlErrorCheck.h"

bool CELLEffectProgram::build(const std::string& vertexText, const std::string& fragmentText, std::string* log)
{
    m_uniforms.clear();
    if (!m_program.build(vertexText, fragmentText, log))
        return false;
    const GLuint program = GLuint(m_program._program);
    m_position = GL_VALUE(glGetAttribLocation(program, "_position"));
    m_uv = GL_VALUE(glGetAttribLocation(program, "_uv"));
    m_mvp = GL_VALUE(glGetUniformLocation(program, "_MVP"));
    return true;
}

void CELLEffectProgram::begin() const
{
    if (!m_program.isBuilt())
        return;
    GL_CALL(glUseProgram(GLuint(m_program._program)));
    if (m_position >= 0)
        GL_CALL(glEnableVertexAttribArray(GLuint(m_position)));
    if (m_uv >= 0)
        GL_CALL(glEnableVertexAttribArray(GLuint(m_uv)));
}

void CELLEffectProgram::end() const
{
    if (m_position >= 0)
        GL_CALL(glDisableVertexAttribArray(GLuint(m_position)));
    if (m_uv >= 0)
        GL_CALL(glDisableVertexAttribArray(GLuint(m_uv)));
    GL_CALL(glUseProgram(0));
}

GLint CELLEffectProgram::uniformLocation(const std::string& name)
{
    for (const auto& [cached, location] : m_uniforms)
        if (cached == name)
            return location;
    GLint location = -1;
    if (m_program.isBuilt())
        location = GL_VALUE(glGetUniformLocation(GLuint(m_program._program), name.c_str()));
    m_uniforms.emplace_back(name, location);
    return location;
}

void CELLEffectProgram::destroy()
{
    m_program.destroy();
    m_uniforms.clear();
    m_position = m_uv = m_mvp = -1;
}
