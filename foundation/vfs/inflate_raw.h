// Raw DEFLATE decoder (RFC 1951): no zlib or gzip wrapper, one call per stream.
// The whole compressed stream and the whole output buffer are given at once;
// nothing is allocated and no state survives a call except the fixed-code
// tables, built on first use and kept for the run (thread-safe).
#pragma once

#include <cstddef>
#include <cstdint>

// Results of inflate_raw.
constexpr int inflate_ok = 0;                      // the final block was decoded
constexpr int inflate_out_full = 1;                // output buffer full before the data ended
constexpr int inflate_in_short = 2;                // input ended before the final block was complete
constexpr int inflate_bad_block_type = -1;         // block type 3
constexpr int inflate_bad_stored_length = -2;      // stored LEN is not the complement of NLEN
constexpr int inflate_too_many_codes = -3;         // HLIT + 257 > 286 or HDIST + 1 > 30
constexpr int inflate_bad_code_length_code = -4;   // code-length code incomplete or over-subscribed
constexpr int inflate_repeat_without_length = -5;  // repeat instruction with no previous length
constexpr int inflate_repeat_overrun = -6;         // repeat past the number of lengths
constexpr int inflate_bad_literal_code = -7;       // literal/length code incomplete or over-subscribed
constexpr int inflate_bad_distance_code = -8;      // distance code bad, or an unused distance symbol
constexpr int inflate_no_end_code = -9;            // no code for end-of-block
constexpr int inflate_bad_symbol = -10;            // literal/length symbol 286/287 or an unused code
constexpr int inflate_bad_arguments = -20;         // input or a count pointer missing

// Decodes the raw DEFLATE stream in[0, in_size) into out[0, out_size).
// On inflate_ok, *produced is the number of bytes written and *consumed the
// number of input bytes used (a partly used last byte counts); on any other
// result both are 0 and the contents of out are unspecified. With out ==
// nullptr nothing is written and *produced counts the bytes the stream would
// give (out_size is then ignored). A copy reaching back before the start of the
// output yields zero bytes for the missing history.
int inflate_raw(const uint8_t* in, size_t in_size, uint8_t* out, size_t out_size, size_t* produced,
                size_t* consumed);
