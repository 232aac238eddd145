#pragma once
// The lock and condition every engine queue is built on; creation failures
// are logged as the engine's other fatal set-up errors are.
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_mutex.h>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

// 0, or out-of-memory with whatever was made left for the caller to destroy.
inline int createLockAndCondition(SDL_mutex** mutex, SDL_cond** cond)
{
    if (!(*mutex = SDL_CreateMutex())) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateMutex(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    if (!(*cond = SDL_CreateCond())) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateCond(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    return 0;
}
