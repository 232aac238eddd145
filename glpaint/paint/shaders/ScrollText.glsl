// The scrolling text of the subtitles. The text picture is one long line cut
// into rows of the texture (srcTexPerHeight high, each texture row following
// on the one above); the target shows it dstTexPerHeight high, folded into
// rows of the target's width when the target is taller than one line. The
// line moves by offset (scrollType 1 right, 2 left, 3 down, 4 up) and repeats
// every periodLength pixels; a standing line is aligned (1 start, 2 middle,
// 3 end) unless it is larger than the area. Outside the line: the back colour.
uniform vec4 dstTexBackColor;
uniform int srcTexPerHeight;
uniform int srcTexTotalWidth;
uniform int dstTexPerHeight;
uniform int dstTexTotalWidth;
uniform int displayTexTotalWidth;
uniform int horAlignment;
uniform int verAlignment;
uniform int periodLength;
uniform int scrollType;
uniform int offset;

int alignedOffset(int alignment, int room)
{
    return alignment == 2 ? room / 2 : (alignment == 3 ? room : 0);
}

int wrapped(int value, int period)
{
    int m = value - period * (value / period);
    return m < 0 ? m + period : m;
}

vec4 auto(vec2 t)
{
    int width = int(g_Long);
    int X = int(g_Long * t.x);
    int Y = int(g_Wide * t.y);
    if (dstTexPerHeight > 0 && Y >= dstTexPerHeight) {
        X += (Y / dstTexPerHeight) * width;
        Y -= (Y / dstTexPerHeight) * dstTexPerHeight;
    }
    if (X >= dstTexTotalWidth || dstTexTotalWidth <= 0)
        return vec4(0.0);
    X = int((float(X) * float(displayTexTotalWidth)) / float(dstTexTotalWidth) + 0.0001);
    int hAlign = srcTexTotalWidth > dstTexTotalWidth ? 1 : horAlignment;
    int vAlign = srcTexPerHeight > dstTexPerHeight ? 1 : verAlignment;
    int hOff = 0;
    int vOff = 0;
    if (scrollType == 1)
        hOff = offset;
    else if (scrollType == 2)
        hOff = -offset;
    else if (displayTexTotalWidth > srcTexTotalWidth)
        hOff = alignedOffset(hAlign, displayTexTotalWidth - srcTexTotalWidth);
    if (scrollType == 3)
        vOff = offset;
    else if (scrollType == 4)
        vOff = -offset;
    else if (dstTexPerHeight > srcTexPerHeight)
        vOff = alignedOffset(vAlign, dstTexPerHeight - srcTexPerHeight);
    int x = X - hOff;
    int y = Y - vOff;
    if (periodLength > 0) {
        if (scrollType == 1 || scrollType == 2)
            x = wrapped(x, periodLength);
        else if (scrollType == 3 || scrollType == 4)
            y = wrapped(y, periodLength);
    }
    if (x < 0 || x >= srcTexTotalWidth || y < 0 || y >= srcTexPerHeight)
        return dstTexBackColor;
    int textureWidth = max(1, int(g_TexWidth));
    int column = x - (x / textureWidth) * textureWidth;
    int row = (x / textureWidth) * srcTexPerHeight + y;
    return plain(vec2((float(column) + 0.5) / g_TexWidth, (float(row) + 0.5) / g_TexHeight));
}
