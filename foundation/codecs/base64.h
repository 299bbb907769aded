// Base64 text of the saved games: the standard alphabet with "=" padding,
// a line feed after every 19 whole groups (76 characters). A last padded group
// gets no line feed. Decoding skips CR and LF anywhere and stops at the first
// group holding a character outside the alphabet.
#pragma once

#include <cstdint>

// Builds the reverse table; run once at start-up (decoding also builds it on
// first use).
void base64_init();

// Encodes `length` bytes into output (output_capacity characters, no
// terminating zero). Returns the characters written, line feeds included, or
// -1 when the text would not fit (nothing past the capacity is written) or a
// buffer is missing.
int32_t base64_encode(const uint8_t* input, uint32_t length, char* output,
                      uint32_t output_capacity);

// Decodes `length` characters into output, which must hold 3 * (length / 4)
// bytes. Returns the data bytes decoded (never negative for any text), or -1
// when a buffer is missing. A padded group inside the text only shortens that
// group; a group cut short by the end of the text adds nothing.
int32_t base64_decode(const char* input, uint32_t length, uint8_t* output);
