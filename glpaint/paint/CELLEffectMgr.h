#pragma once
// One effect of the renderer's effect table: its text and its techniques,
// each compiled the first time it is used (and never again, whether or not
// the build succeeded). Setters find their uniform through the active
// technique; a name the program does not use is skipped (false).
#include "paint/CELLEffectProgram.h"

#include <memory>
#include <string>
#include <vector>

struct GlTextureRecord;

class CELLEffectMgr {
public:
    CELLEffectMgr(std::string effect, std::string text) : m_effect(std::move(effect)), m_text(std::move(text)) {}

    // Makes the technique active and in use. A null or empty name, or one
    // starting with a line feed, means "NoEffect"; "main" means "auto". With
    // a picture kind the technique is built for pictures of that kind (one
    // build per technique and kind). Defines (whole "#define" lines) build
    // a form of the technique of their own.
    CELLEffectProgram* useTechnique(const char* technique, int pictureKind = 0, const std::string& defines = std::string());
    CELLEffectProgram* active() const { return m_active; }
    // Gives the texture units back and stops using the program.
    void end();

    bool setBool(const std::string& name, bool value);
    bool setInts(const std::string& name, int count, const GLint* values);
    bool setFloats(const std::string& name, int count, const GLfloat* values);
    bool setMatrix(const std::string& name, int size, const GLfloat* values);
    // Binds the texture's GL textures to the sampler array name (name[0],
    // name[1], ...) on consecutive units and its kind to name + "Type".
    bool setTexture(const std::string& name, const GlTextureRecord& texture);

    // Deletes every compiled technique (they are built again on next use).
    void destroyPrograms();

    static std::string techniqueName(const char* requested);
    const std::string& effect() const { return m_effect; }
    int nextTextureUnit() const { return m_nextTexUnit; }
    size_t techniqueCount() const { return m_variants.size(); }
    // The build message of the last technique that failed (empty if none).
    const std::string& lastBuildLog() const { return m_lastBuildLog; }

private:
    GLint location(const std::string& name) const { return m_active ? m_active->uniformLocation(name) : -1; }

    std::string m_effect;
    std::string m_text;
    CELLEffectProgram* m_active = nullptr;
    int m_nextTexUnit = 0;
    std::vector<std::unique_ptr<CELLEffectProgram>> m_variants;
    std::string m_lastBuildLog;
};
