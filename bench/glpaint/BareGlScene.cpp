#include "BareGlScene.h"

#include "common/BenchFrames.h"

#include <cstdio>

using BenchFrames::kHeight;
using BenchFrames::kWidth;

namespace {

const char* kVertex = R"(#version 300 es
in vec2 position;
in vec2 uv;
out vec2 texel;
void main() { texel = uv; gl_Position = vec4(position, 0.0, 1.0); })";

const char* kPlain = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 texel;
out vec4 colour;
void main() { colour = texture(picture, texel); })";

// The picture GlPaint's main program makes of the bench's effect (brightness
// 0.1 and feather 0.05, see BenchFrames::compositionProperties), written as
// directly as bare GL would: the colour times 1.1, and alpha falling to 0
// over the outer 0.025 of each edge along a quarter sine (the same odd
// series GlPaint uses, so that both draw the same pixels).
const char* kEffect = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 texel;
out vec4 colour;
vec2 quarterSine(vec2 x) {
    vec2 x2 = x * x;
    return x * (1.5707963 + x2 * (-0.6459641 + x2 * (0.0796926 + x2 * -0.0046817)));
}
void main() {
    vec4 c = texture(picture, texel);
    vec2 edge = quarterSine(clamp(min(texel, 1.0 - texel) * 40.0, 0.0, 1.0));
    colour = vec4(c.rgb * 1.1, c.a * edge.x * edge.y);
})";

const char* kYuv = R"(#version 300 es
precision highp float;
uniform sampler2D planeY;
uniform sampler2D planeU;
uniform sampler2D planeV;
in vec2 texel;
out vec4 colour;
void main() {
    float y = texture(planeY, texel).r;
    float u = texture(planeU, texel).r - 0.5;
    float v = texture(planeV, texel).r - 0.5;
    colour = vec4(y + 1.13983 * v, y - 0.39465 * u - 0.58060 * v, y + 2.03211 * u, 1.0);
})";

GLuint compile(GLenum kind, const char* text)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "bare GL shader: %s\n", log);
    }
    return shader;
}

GLuint planeTexture(GLenum internal, GLenum format, int width, int height, GLint filter = GL_LINEAR)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    return texture;
}

void upload(GLuint texture, GLenum format, const uint8_t* data, int lineSize, int bytesPerPixel, int width,
            int height)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, lineSize / bytesPerPixel);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

} // namespace

BareGlScene::BareGlScene()
{
    m_plain = program(kPlain);
    m_effect = program(kEffect);
    m_yuv = program(kYuv);
    // A strip over the whole target: position x, y and texel u, v.
    const float quad[] = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1};
    glGenBuffers(1, &m_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    // GlPaint's first turn comes before any drawItems: it would take the
    // buffer for its client-side arrays and draw from the strip's bytes.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_target = planeTexture(GL_RGBA8, GL_RGBA, kWidth, kHeight);
    glGenFramebuffers(1, &m_frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_target, 0);
    m_ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && m_plain && m_effect && m_yuv;
    m_planes[0] = planeTexture(GL_R8, GL_RED, kWidth, kHeight);
    m_planes[1] = planeTexture(GL_R8, GL_RED, kWidth / 2, kHeight / 2);
    m_planes[2] = planeTexture(GL_R8, GL_RED, kWidth / 2, kHeight / 2);
}

BareGlScene::~BareGlScene()
{
    setItems(nullptr, 0);
    glDeleteTextures(3, m_planes);
    glDeleteTextures(1, &m_target);
    glDeleteFramebuffers(1, &m_frameBuffer);
    glDeleteBuffers(1, &m_buffer);
    glDeleteProgram(m_plain);
    glDeleteProgram(m_effect);
    glDeleteProgram(m_yuv);
}

GLuint BareGlScene::program(const char* fragment)
{
    GLuint p = glCreateProgram();
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glBindAttribLocation(p, 0, "position");
    glBindAttribLocation(p, 1, "uv");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void BareGlScene::setItems(const AVFrame* bgra, int count)
{
    if (!m_items.empty())
        glDeleteTextures(GLsizei(m_items.size()), m_items.data());
    m_items.assign(size_t(count), 0);
    for (GLuint& texture : m_items) {
        // Drawn one texel to one pixel: no filtering needed.
        texture = planeTexture(GL_RGBA8, GL_BGRA, kWidth, kHeight, GL_NEAREST);
        upload(texture, GL_BGRA, bgra->data[0], bgra->linesize[0], 4, kWidth, kHeight);
    }
}

void BareGlScene::drawQuad(GLuint program)
{
    glUseProgram(program);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // GlPaint draws from client-side arrays: no buffer or array of ours may
    // stay bound for its next draw.
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void BareGlScene::drawItems(bool effect)
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GLuint p = effect ? m_effect : m_plain;
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (GLuint texture : m_items) {
        glBindTexture(GL_TEXTURE_2D, texture);
        drawQuad(p);
    }
    glFinish();
}

void BareGlScene::uploadAndDraw(const AVFrame* yuv)
{
    const int widths[3] = {kWidth, kWidth / 2, kWidth / 2};
    const int heights[3] = {kHeight, kHeight / 2, kHeight / 2};
    for (int plane = 0; plane < 3; ++plane)
        upload(m_planes[plane], GL_RED, yuv->data[plane], yuv->linesize[plane], 1, widths[plane], heights[plane]);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glViewport(0, 0, kWidth, kHeight);
    glUseProgram(m_yuv);
    const char* names[3] = {"planeY", "planeU", "planeV"};
    for (int plane = 0; plane < 3; ++plane) {
        glActiveTexture(GL_TEXTURE0 + plane);
        glBindTexture(GL_TEXTURE_2D, m_planes[plane]);
        glUniform1i(glGetUniformLocation(m_yuv, names[plane]), plane);
    }
    drawQuad(m_yuv);
    glActiveTexture(GL_TEXTURE0);
    glFinish();
}

void BareGlScene::readBack(std::vector<uint8_t>* pixels)
{
    pixels->resize(size_t(kWidth) * kHeight * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels->data());
}
