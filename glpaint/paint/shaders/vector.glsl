// The vector layer's program: solid colour, or colour times the coverage of
// a glyph atlas (one channel) for text.
precision highp float;
uniform vec4 _color;
uniform sampler2D _atlas;
uniform bool _useAtlas;
in vec2 _outUV;
in vec2 _outUV1;
out vec4 _fragColor;

void main()
{
    float coverage = _useAtlas ? texture(_atlas, _outUV).r : 1.0;
    _fragColor = vec4(_color.rgb, _color.a * coverage);
}
