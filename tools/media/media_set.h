// The whole default media set, written under a program folder.
#pragma once

#include <string>

void write_media_set(const std::string& program_dir);
