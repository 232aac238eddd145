// The fixed vertex stage of every program: positions through _MVP, texture
// coordinates passed on, the position itself for programs that map target
// coordinates (the four-corner mapping of the main program), and the main
// program's terms of a draw (see main.glsl), which other programs leave unread.
precision highp float;
in vec3 _position;
in vec2 _uv;
uniform mat4 _MVP;
uniform vec4 g_vColourTerms;
uniform vec2 g_vAlphaTerms;
uniform float g_fFeatherEdge;
out vec2 _outUV;
out vec2 _outUV1;
flat out vec4 _outColourTerms;
flat out vec2 _outAlphaTerms;
flat out float _outFeatherEdge;

void main()
{
    gl_Position = _MVP * vec4(_position, 1.0);
    _outUV = _uv;
    _outUV1 = _position.xy;
    _outColourTerms = g_vColourTerms;
    _outAlphaTerms = g_vAlphaTerms;
    _outFeatherEdge = g_fFeatherEdge;
}
