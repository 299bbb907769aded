// Fixture files of the codec tests, found beside this source file (so the
// tests do not depend on the environment that CTest passes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Absolute path of tests/foundation/codecs/fixtures/<name>.
std::string fixture_path(const std::string& name);
// The whole fixture as bytes; empty when missing.
std::vector<uint8_t> fixture_bytes(const std::string& name);
