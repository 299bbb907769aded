// MD5 (RFC 1321) for the digests of players' turn passwords, which the game
// stores and compares as 32 upper-case hexadecimal digits (md5_hex).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The 16 digest bytes: state words A, B, C, D, each little-endian.
using md5_digest = std::array<uint8_t, 16>;

constexpr size_t md5_block = 64;

// The one or two blocks that close a message of length bytes: its last
// length % 64 bytes (from rest_bytes), 0x80, zeros and the 64-bit bit count,
// little-endian. Returns how many blocks of out they fill.
int md5_closing_blocks(uint8_t out[2 * md5_block], const uint8_t* rest_bytes, uint64_t length);
// digest := MD5 of length bytes of data (no bytes for length <= 0). data is unchanged.
void md5_buffer(md5_digest& digest, const void* data, int64_t length);
// digest := MD5 of the text's single-byte characters; the empty text hashes no bytes.
void md5_string(md5_digest& digest, std::string_view text);
// The 16 bytes in order as 32 upper-case hexadecimal digits; computes nothing.
std::string md5_hex(const md5_digest& digest);
