#include "frontend/platform/display/pixel_convert.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Eight pixels a step: one load of the canvas, eight look-ups.
void convert_plain(const pixel_lookup& l, const uint8_t* src, uint32_t* dst, uint8_t* keep, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, src + i, sizeof w);
    if (keep != nullptr) std::memcpy(keep + i, &w, sizeof w);
    for (size_t k = 0; k < 8; ++k) dst[i + k] = l.table[(w >> (8 * k)) & 0xFF];
  }
  for (; i < n; ++i) {
    if (keep != nullptr) keep[i] = src[i];
    dst[i] = l.table[src[i]];
  }
}

#if defined(__x86_64__)

bool has_byte_permutes() {
  static const bool yes = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi");
  return yes;
}

// 64 pixels a step: each byte of the 64 pixels is looked up in its plane by
// two two-register permutes (the index's low seven bits) and a blend on its
// top bit; the four byte vectors are then interleaved into pixels, whose
// order the in-lane unpacks scatter over the lanes and four lane shuffles
// put back. dst is on a 64-byte boundary: the pixels are streamed past the
// cache, since the server, not this process, reads them next, and a cached
// store would first read each line it fills. The pixels done, a multiple of
// 64.
[[gnu::target("avx512f,avx512bw,avx512vbmi")]] size_t convert_wide(const pixel_lookup& l, const uint8_t* src,
                                                                    uint32_t* dst, uint8_t* keep, size_t n) {
  __m512i plane[4][4];
  for (int b = 0; b < 4; ++b)
    for (int q = 0; q < 4; ++q) plane[b][q] = _mm512_loadu_si512(l.planes[b] + 64 * q);
  // The masked form of the lane shuffle: the plain one's undefined start
  // value draws a false warning from GCC 12.
  const __mmask16 all = 0xFFFF;
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i bytes = _mm512_loadu_si512(src + i);
    if (keep != nullptr) _mm512_storeu_si512(keep + i, bytes);
    const __mmask64 high = _mm512_movepi8_mask(bytes);
    __m512i c[4];
    for (int b = 0; b < 4; ++b)
      c[b] = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(plane[b][0], bytes, plane[b][1]),
                                    _mm512_permutex2var_epi8(plane[b][2], bytes, plane[b][3]));
    const __m512i lo01 = _mm512_unpacklo_epi8(c[0], c[1]), hi01 = _mm512_unpackhi_epi8(c[0], c[1]);
    const __m512i lo23 = _mm512_unpacklo_epi8(c[2], c[3]), hi23 = _mm512_unpackhi_epi8(c[2], c[3]);
    // Lane k of qj holds pixels 16k + 4j .. 16k + 4j + 3.
    const __m512i q0 = _mm512_unpacklo_epi16(lo01, lo23), q1 = _mm512_unpackhi_epi16(lo01, lo23);
    const __m512i q2 = _mm512_unpacklo_epi16(hi01, hi23), q3 = _mm512_unpackhi_epi16(hi01, hi23);
    const __m512i a = _mm512_maskz_shuffle_i32x4(all, q0, q1, 0x44), b = _mm512_maskz_shuffle_i32x4(all, q2, q3, 0x44);
    const __m512i d = _mm512_maskz_shuffle_i32x4(all, q0, q1, 0xEE), e = _mm512_maskz_shuffle_i32x4(all, q2, q3, 0xEE);
    _mm512_stream_si512(reinterpret_cast<__m512i*>(dst + i), _mm512_maskz_shuffle_i32x4(all, a, b, 0x88));
    _mm512_stream_si512(reinterpret_cast<__m512i*>(dst + i + 16), _mm512_maskz_shuffle_i32x4(all, a, b, 0xDD));
    _mm512_stream_si512(reinterpret_cast<__m512i*>(dst + i + 32), _mm512_maskz_shuffle_i32x4(all, d, e, 0x88));
    _mm512_stream_si512(reinterpret_cast<__m512i*>(dst + i + 48), _mm512_maskz_shuffle_i32x4(all, d, e, 0xDD));
  }
  _mm_sfence();
  return i;
}

#endif

}  // namespace

void set_lookup_pixel(pixel_lookup& l, int i, uint32_t pixel) {
  l.table[i] = pixel;
  for (int b = 0; b < 4; ++b) l.planes[b][i] = static_cast<uint8_t>(pixel >> (8 * b));
}

void convert_pixels(const pixel_lookup& l, const uint8_t* src, uint32_t* dst, uint8_t* keep, size_t n) {
  size_t done = 0;
#if defined(__x86_64__)
  if (has_byte_permutes()) {
    const size_t head = std::min(n, (64 - reinterpret_cast<uintptr_t>(dst) % 64) % 64 / sizeof *dst);
    convert_plain(l, src, dst, keep, head);
    done = head + convert_wide(l, src + head, dst + head, keep != nullptr ? keep + head : nullptr, n - head);
  }
#endif
  convert_plain(l, src + done, dst + done, keep != nullptr ? keep + done : nullptr, n - done);
}
