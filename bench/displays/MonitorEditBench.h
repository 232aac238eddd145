#pragma once
// The output and screen editor opened on 4 outputs and 64 screens on the
// real player core, beside making the same frames, rectangles and border
// frames on the core without the editor.
void monitorEditBench();
