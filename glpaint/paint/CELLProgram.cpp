#include "paint/CELLProgram.h"

#include "paint/GlErrorCheck.h"

namespace {
constexpr GLsizei kLogBytes = 1024;

GLint compile(GLenum kind, const std::string& text, std::string* log)
{
    const GLuint shader = GL_VALUE(glCreateShader(kind));
    if (shader == 0) {
        *log = "glCreateShader failed";
        return -1;
    }
    const GLchar* source = text.c_str();
    GL_CALL(glShaderSource(shader, 1, &source, nullptr));
    GL_CALL(glCompileShader(shader));
    GLint status = GL_FALSE;
    GL_CALL(glGetShaderiv(shader, GL_COMPILE_STATUS, &status));
    if (status != GL_TRUE) {
        char message[kLogBytes] = {};
        GL_CALL(glGetShaderInfoLog(shader, kLogBytes, nullptr, message));
        *log = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + message;
        GL_CALL(glDeleteShader(shader));
        return -1;
    }
    return GLint(shader);
}
} // namespace

bool CELLProgram::build(const std::string& vertexText, const std::string& fragmentText, std::string* log)
{
    destroy();
    std::string ignored;
    if (!log)
        log = &ignored;
    _vHandle = compile(GL_VERTEX_SHADER, vertexText, log);
    if (_vHandle >= 0)
        _pHandle = compile(GL_FRAGMENT_SHADER, fragmentText, log);
    if (_vHandle < 0 || _pHandle < 0) {
        destroy();
        return false;
    }
    const GLuint program = GL_VALUE(glCreateProgram());
    _program = GLint(program);
    GL_CALL(glAttachShader(program, GLuint(_vHandle)));
    GL_CALL(glAttachShader(program, GLuint(_pHandle)));
    GL_CALL(glLinkProgram(program));
    GLint status = GL_FALSE;
    GL_CALL(glGetProgramiv(program, GL_LINK_STATUS, &status));
    if (status != GL_TRUE) {
        char message[kLogBytes] = {};
        GL_CALL(glGetProgramInfoLog(program, kLogBytes, nullptr, message));
        *log = std::string("link: ") + message;
        destroy();
        return false;
    }
    return true;
}

void CELLProgram::destroy()
{
    if (_program >= 0)
        GL_CALL(glDeleteProgram(GLuint(_program)));
    if (_vHandle >= 0)
        GL_CALL(glDeleteShader(GLuint(_vHandle)));
    if (_pHandle >= 0)
        GL_CALL(glDeleteShader(GLuint(_pHandle)));
    _program = _vHandle = _pHandle = -1;
}
