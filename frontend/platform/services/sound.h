// The sound interface. Every user action and the play frames call it, so an
// audio back end can later sit behind it without touching the callers; this
// build has no sound output and every call returns without effect.
#pragma once

#include <cstdint>
#include <vector>

// Loaded sound buffers; nothing adds to the list in this build.
extern std::vector<void*> sound_list;

// A user-action sound 1..5 (check boxes, buttons, picks, map clicks, screens).
void PlaySnd(uint8_t id);
// The sound after saving a game.
void PlayLoadSnd(uint8_t id);
// Once per frame in play.
void DoShSnd();
// Every tenth frame.
void SoundTick();
// Frees every buffer of sound_list and empties it.
void ReleaseSounds();
