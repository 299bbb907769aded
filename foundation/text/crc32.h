// CRC-32 of the zip and PNG formats (reflected polynomial EDB88320, start
// FFFFFFFF, final complement). One call covers one whole buffer; there is no
// running form.
#pragma once

#include <cstdint>

// The CRC-32 of length bytes from buffer; 0 for length <= 0 (buffer unread then).
uint32_t calc_crc32(const void* buffer, int64_t length);
