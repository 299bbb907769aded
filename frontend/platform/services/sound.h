// The sound interface. Every user action and the play frames call it, so an
// audio back end can later sit behind it without touching the callers; this
// build has no sound output and every call returns without effect.
#pragma once

#include <cstdint>
#include <vector>

// Loaded sound buffers; nothing adds to the list in this build.
extern std::vector<void*> sound_list;

// The user-action sounds, each named for the action it mostly follows.
enum : uint8_t {
  snd_pick = 1,      // a list row, a map cell or a clan picked; a step of one
  snd_button = 2,    // a button pressed, a purchase or removal done
  snd_purchase = 3,  // another purchase entry chosen
  snd_checkbox = 4,  // a check box or display option toggled; a game saved; nowhere to go
  snd_arrow = 5,     // a scroll arrow or bar, a jump to a place, a large step
};

// A user-action sound, one of the above.
void PlaySnd(uint8_t id);
// The sound after saving a game.
void PlayLoadSnd(uint8_t id);
// Once per frame in play.
void DoShSnd();
// Every tenth frame.
void SoundTick();
// Frees every buffer of sound_list and empties it.
void ReleaseSounds();
