// LZW codec of the saved games: variable-width codes of 9 to 12 bits, packed
// most significant bit first. Code 256 clears the dictionary, 257 ends the
// data, learned strings start at 258 and stop at 4093, where the compressor
// emits a clear. The width switch points (after learning 511, 1023, 2047 on the
// compressing side) are part of every stored file and must not change.
// Plain functions over caller buffers, no global state; safe to run at once on
// different buffers.
#pragma once

#include <cstdint>

// Compresses input_length bytes into output (output_capacity bytes). Each
// input byte is masked to its high 8 - drop_bits bits (callers pass 0).
// Returns floor(bits / 8) + 1, the bytes up to and including the one where a
// next code would begin, all of them written (the last ones zero); the bytes
// after them are left as they were. 0 when the stream does not fit into
// output_capacity bytes (nothing past the capacity is ever written).
int32_t lzw_compress(const uint8_t* input, uint8_t* output, uint32_t input_length,
                     uint32_t output_capacity, uint8_t drop_bits);

// Expands a code stream of input_length bytes into at most output_limit bytes
// and returns the bytes written. Stops silently at the end code, at the end of
// the input, at the output limit (cutting the last string) and at the first
// code that cannot be valid; bits beyond input_length read as 0. An end code
// that the compressor wrote at the width the expander has just left is read
// as the end.
int32_t lzw_expand(const uint8_t* input, uint8_t* output, uint32_t input_length,
                   uint32_t output_limit);

// The most bytes lzw_expand can write from a code stream of input_length
// bytes, whatever its content: a size declared beside a stream that is
// larger cannot be the stream's and needs no buffer.
uint64_t lzw_expand_max(uint32_t input_length);
