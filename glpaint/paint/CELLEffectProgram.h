#pragma once
// One compiled technique of an effect: the program, the locations of the
// vertex inputs and of _MVP, and a cache of uniform locations in the order
// they were first asked for.
#include "paint/CELLProgram.h"

#include <string>
#include <utility>
#include <vector>

class CELLEffectProgram {
public:
    CELLEffectProgram(std::string technique, int pictureKind, std::string defines = std::string())
        : m_technique(std::move(technique)), m_pictureKind(pictureKind), m_defines(std::move(defines))
    {
    }

    // Builds the program and looks up _position, _uv and _MVP.
    bool build(const std::string& vertexText, const std::string& fragmentText, std::string* log);
    bool isBuilt() const { return m_program.isBuilt(); }
    // Uses the program and enables its two vertex inputs.
    void begin() const;
    void end() const;
    // Cached; -1 (also cached) for a name the program does not use.
    GLint uniformLocation(const std::string& name);
    void destroy();

    const std::string& technique() const { return m_technique; }
    // The texture kind the program samples its picture as (0: any).
    int pictureKind() const { return m_pictureKind; }
    // Preprocessor lines the program was built with (a cheaper form of the
    // technique for draws that need less of it).
    const std::string& defines() const { return m_defines; }
    GLint positionLocation() const { return m_position; }
    GLint uvLocation() const { return m_uv; }
    GLint mvpLocation() const { return m_mvp; }

private:
    std::string m_technique;
    int m_pictureKind;
    std::string m_defines;
    CELLProgram m_program;
    GLint m_position = -1;
    GLint m_uv = -1;
    GLint m_mvp = -1;
    std::vector<std::pair<std::string, GLint>> m_uniforms;
};
