/*
 * Plays nothing; only ReleaseSounds acts, using std::free, so buffers must come from malloc.
 */
#include "frontend/platform/services/sound.h"

#include <cstdlib>

std::vector<void*> sound_list;

void PlaySnd(uint8_t) {}
void PlayLoadSnd(uint8_t) {}
void DoShSnd() {}
void SoundTick() {}

void ReleaseSounds() {
  for (void* buffer : sound_list) std::free(buffer);
  sound_list.clear();
}
