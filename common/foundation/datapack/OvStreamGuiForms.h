#pragma once
// Checks the byte forms Qt's data stream gives the picture and painting
// types before Qt's own readers see them: those readers reserve room from
// counts, run the PNG decoder on whatever follows, turn any number into an
// enumeration and build regions rectangle by rectangle. Each check reads one
// value through OvStreamValueBytes, which keeps the bytes for Qt to read.
class OvStreamValueBytes;

class OvStreamGuiForms
{
public:
    // Compressed PNG chunks (text, colour profiles) per picture and their size:
    // the decoder inflates them whole.
    static constexpr int MaxCompressedChunks = 4;
    static constexpr int MaxCompressedChunkBytes = 16 * 1024;

    // True when the type's form is checked here.
    static bool checks(int typeId);
    // True when Qt can only make a value of the type in a GUI application's thread.
    static bool needsGuiThread(int typeId);
    // Reads and checks one value of the type.
    static bool collect(int typeId, OvStreamValueBytes &bytes);

private:
    static bool picture(OvStreamValueBytes &bytes);
    static bool pngChunks(OvStreamValueBytes &bytes);
    static bool points(OvStreamValueBytes &bytes, int coordinateBytes);
    static bool color(OvStreamValueBytes &bytes);
    static bool transform(OvStreamValueBytes &bytes);
    static bool brush(OvStreamValueBytes &bytes);
    static bool gradient(OvStreamValueBytes &bytes);
    static bool pen(OvStreamValueBytes &bytes);
    static bool region(OvStreamValueBytes &bytes);
    static bool palette(OvStreamValueBytes &bytes);
    static bool cursor(OvStreamValueBytes &bytes);
    static bool reals(OvStreamValueBytes &bytes, int count);
    static int realBytes(OvStreamValueBytes &bytes);
};
