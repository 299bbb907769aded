// PCX decoder for the indexed loader of the image registry (registered
// second, paletted slots only): 8-bit run-length pictures of one plane with a
// 256-colour palette after a marker byte 12. The picture is read as one run of
// width x height bytes; the header's bytes per line is not used, so stored
// lines longer than the width shift the rows after the first.
#pragma once

#include "foundation/codecs/image_registry.h"

// Registers PCX with the image registry (second; paletted slots only).
void pcx_init();

// At least 129 bytes, maker byte 0x0A, encoding 1 and 8 bits per pixel.
grfmt_probe_memory pcx_probe_memory_paletted;

// Decodes to width x height indices and fills all 256 entries of the caller's
// 1,024-byte palette (blue, green, red; fourth bytes untouched). nil for a
// header that is not 8-bit or has a size the decoders refuse, and for data
// that ends before the picture or its palette is complete; width and height
// are set once the header is accepted. use_key, opaque, key, extra unused.
grfmt_decode_indexed pcx_decode_memory_indexed;
