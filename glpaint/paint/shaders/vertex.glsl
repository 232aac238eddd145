// The fixed vertex stage of every program: positions through _MVP, texture
// coordinates passed on, and the position itself for programs that map
// target coordinates (the four-corner mapping of the main program).
precision highp float;
in vec3 _position;
in vec2 _uv;
uniform mat4 _MVP;
out vec2 _outUV;
out vec2 _outUV1;

void main()
{
    gl_Position = _MVP * vec4(_position, 1.0);
    _outUV = _uv;
    _outUV1 = _position.xy;
}
