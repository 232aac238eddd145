#include "paint/CELLEffectMgr.h"

#include "paint/GlEffectSources.h"
#include "paint/GlErrorCheck.h"
#include "paint/GlPaintLog.h"
#include "paint/GlTextureRecord.h"

std::string CELLEffectMgr::techniqueName(const char* requested)
{
    if (!requested || !*requested || requested[0] == '\n')
        return "NoEffect";
    const std::string name(requested);
    return name == "main" ? "auto" : name;
}

CELLEffectProgram* CELLEffectMgr::useTechnique(const char* requested, int pictureKind, const std::string& defines)
{
    const std::string name = techniqueName(requested);
    m_active = nullptr;
    for (const auto& variant : m_variants)
        if (variant->technique() == name && variant->pictureKind() == pictureKind && variant->defines() == defines)
            m_active = variant.get();
    if (!m_active) {
        auto variant = std::make_unique<CELLEffectProgram>(name, pictureKind, defines);
        std::string log;
        if (!variant->build(GlEffectSources::vertexText(name), GlEffectSources::fragmentText(name, m_text, pictureKind, defines),
                            &log)) {
            m_lastBuildLog = log;
            qCWarning(lcGlPaint).noquote() << QStringLiteral("effect \"%1\" technique \"%2\" does not build: %3")
                                                  .arg(QString::fromStdString(m_effect), QString::fromStdString(name),
                                                       QString::fromStdString(log));
        }
        m_active = variant.get();
        m_variants.push_back(std::move(variant));
    }
    m_active->begin();
    return m_active;
}

void CELLEffectMgr::end()
{
    m_nextTexUnit = 0;
    if (m_active)
        m_active->end();
    GL_CALL(glActiveTexture(GL_TEXTURE0));
}

bool CELLEffectMgr::setBool(const std::string& name, bool value)
{
    const GLint l = location(name);
    if (l < 0)
        return false;
    GL_CALL(glUniform1i(l, value ? 1 : 0));
    return true;
}

bool CELLEffectMgr::setInts(const std::string& name, int count, const GLint* values)
{
    const GLint l = location(name);
    if (l < 0 || count < 1 || count > 4)
        return false;
    switch (count) {
    case 1: GL_CALL(glUniform1iv(l, 1, values)); break;
    case 2: GL_CALL(glUniform2iv(l, 1, values)); break;
    case 3: GL_CALL(glUniform3iv(l, 1, values)); break;
    default: GL_CALL(glUniform4iv(l, 1, values)); break;
    }
    return true;
}

bool CELLEffectMgr::setFloats(const std::string& name, int count, const GLfloat* values)
{
    const GLint l = location(name);
    if (l < 0 || count < 1 || count > 4)
        return false;
    switch (count) {
    case 1: GL_CALL(glUniform1fv(l, 1, values)); break;
    case 2: GL_CALL(glUniform2fv(l, 1, values)); break;
    case 3: GL_CALL(glUniform3fv(l, 1, values)); break;
    default: GL_CALL(glUniform4fv(l, 1, values)); break;
    }
    return true;
}

bool CELLEffectMgr::setMatrix(const std::string& name, int size, const GLfloat* values)
{
    const GLint l = location(name);
    if (l < 0 || size < 2 || size > 4)
        return false;
    switch (size) {
    case 2: GL_CALL(glUniformMatrix2fv(l, 1, GL_FALSE, values)); break;
    case 3: GL_CALL(glUniformMatrix3fv(l, 1, GL_FALSE, values)); break;
    default: GL_CALL(glUniformMatrix4fv(l, 1, GL_FALSE, values)); break;
    }
    return true;
}

bool CELLEffectMgr::setTexture(const std::string& name, const GlTextureRecord& texture)
{
    const GLint first = location(name + "[0]");
    if (first < 0)
        return false;
    const GLint kind = texture.kind;
    setInts(name + "Type", 1, &kind);
    for (int i = 0; i < 4 && texture.textures[i] != 0; ++i) {
        const GLint l = i == 0 ? first : location(name + "[" + std::to_string(i) + "]");
        GL_CALL(glActiveTexture(GLenum(GL_TEXTURE0 + m_nextTexUnit)));
        GL_CALL(glBindTexture(GL_TEXTURE_2D, texture.textures[i]));
        if (l >= 0)
            GL_CALL(glUniform1i(l, m_nextTexUnit));
        ++m_nextTexUnit;
    }
    return true;
}

void CELLEffectMgr::destroyPrograms()
{
    for (const auto& variant : m_variants)
        variant->destroy();
    m_variants.clear();
    m_active = nullptr;
    m_nextTexUnit = 0;
}
