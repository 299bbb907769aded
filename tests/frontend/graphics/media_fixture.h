// A host folder mounted as /kvrruntime with the picture readers registered,
// and writers of the small media files the asset tests load.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/kv_types.h"
#include "support/test_support.h"

struct MediaFolder : ::testing::Test {
  temp_dir tmp;
  pallette3 saved{};
  void SetUp() override;
  void TearDown() override;
  // Writes bytes under the runtime root; returns the virtual path.
  std::string place(const std::string& name, const std::string& bytes);
  // An 8-bit BMP (whatever the name's extension) of w x h pixels of value
  // fill; palette entry i is grey level i.
  std::string bmp(const std::string& name, int32_t w, int32_t h, uint8_t fill);
  // An earlier-game plain image of w x h pixels of value fill.
  std::string old_image(const std::string& name, int32_t w, int32_t h, uint8_t fill);
};
