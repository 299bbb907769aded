// PNG decoder for the image registry (registered first). Reads grey at 1, 2,
// 4 and 8 bits, RGB 8, palette at 1, 2, 4 and 8 bits and RGBA 8, filters 0 to
// 4, non-interlaced only; 16-bit samples and grey with alpha are refused. CRCs
// are not checked, nor is the zlib check value; image data that ends or breaks
// before the last row is refused.
// Palette indices beyond the PLTE entries draw black; tRNS is not read (the
// colour key and RGBA alpha give transparency). The memory decoders are the
// core; the file entry points only read the file through the VFS.
#pragma once

#include "foundation/codecs/image_registry.h"

// Registers PNG with the image registry (first of the three formats).
void png_init();

// At least 9 bytes beginning with the PNG signature.
grfmt_probe_memory png_probe_memory;
// The signature and a PLTE chunk before any zero-length chunk.
grfmt_probe_memory png_probe_memory_paletted;

// Decodes to width x height blue, green, red, alpha pixels (see the registry
// for use_key, opaque and key; RGBA pictures keep their own alpha). Width,
// height and pixels are 0/nil first; the result is the new buffer or nil.
// `extra` is passed through unused.
grfmt_decode_rgba png_decode_memory_rgba;
// Decodes to width x height indices (palette pictures: the index; grey: the
// sample as the format's indexed output defines it; RGB: the red sample; RGBA
// is refused) and writes the PLTE entries (at most 256) into the caller's
// 1,024-byte palette, leaving each entry's fourth byte and the rest as they were.
grfmt_decode_indexed png_decode_memory_indexed;
