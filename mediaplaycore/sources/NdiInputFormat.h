#pragma once
// An FFmpeg input format over the NDI receive functions: each captured video
// frame becomes one raw-video packet, each audio frame one 16-bit PCM packet,
// and the streams appear as their first frames arrive. Handed to FFmpeg's
// open call directly, not registered by name.
struct AVInputFormat;

const AVInputFormat* NdiInputFormat();
