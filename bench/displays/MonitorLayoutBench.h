#pragma once
// The output layout of 16 outputs and 256 screens loaded on the real player
// core and shown in simulated monitor windows, beside making the same render
// rectangles bare.
void monitorLayoutBench();
