/*
 * Packs the two serialised blocks of a game into one text container and unpacks them again.
 * SaveGame has the blocks built, then write_save_container compresses and encodes each, puts the
 * sizes in front and replaces the file in one go. read_save_container goes the other way:
 * read_save_bytes fetches the file, size_field parses the sizes, fits_text checks them against the
 * text present, and only then does decode_block allocate and expand. Writer and reader share the
 * layout and save_container_max, so a change to either side must be matched in the other.
 */
#include "core/persist/save_container.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/model/core_log.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/persist/cfg_writer.h"
#include "core/persist/game_serialisation.h"
#include "core/rules/movement.h"
#include "foundation/codecs/base64.h"
#include "foundation/codecs/lzw.h"
#include "foundation/text/num_text.h"
#include "foundation/vfs/vfs.h"

namespace {

constexpr const char* tag = "LoadSav";
constexpr int32_t compression_lzw_base64 = 3;
constexpr char lf = '\n';

// Base64 of the LZW code stream of n bytes. Codes take at most 12 bits a
// byte, so half as much again as the input nearly always holds the stream;
// the buffer grows when it does not.
std::string encode_block(const uint8_t* data, size_t n) {
  size_t room = n + n / 2 + 16;
  auto code = std::make_unique_for_overwrite<uint8_t[]>(room);
  int32_t c = 0;
  // A result of 0 is taken as a buffer too small, so the block is compressed again from the start
  // into twice the room. For 100 bytes the first try has 166.
  while ((c = lzw_compress(data, code.get(), static_cast<uint32_t>(n), static_cast<uint32_t>(room), 0)) == 0) {
    room *= 2;
    code = std::make_unique_for_overwrite<uint8_t[]>(room);
  }
  // Base64 turns 3 bytes into 4 characters, so twice the code size also leaves room for line
  // breaks: 300 code bytes need 400 characters plus breaks and get 616.
  std::string text(2 * static_cast<size_t>(c) + 16, '\0');
  const int32_t t = base64_encode(code.get(), static_cast<uint32_t>(c), text.data(), static_cast<uint32_t>(text.size()));
  text.resize(t > 0 ? static_cast<size_t>(t) : 0);
  return text;
}

// The code bytes a Base64 text of length characters can hold at most.
size_t code_room(size_t length) { return 3 * (length / 4) + 3; }

// A declared block size that the text of length characters can give; the
// size of a hostile file is refused before a buffer of it is made.
bool fits_text(int32_t size, size_t length) {
  return length <= UINT32_MAX / 2 && static_cast<uint64_t>(size) <= lzw_expand_max(static_cast<uint32_t>(code_room(length)));
}

// Expands a Base64 text into limit bytes; bytes the text does not give are 0.
std::vector<uint8_t> decode_block(const uint8_t* text, size_t length, size_t limit) {
  std::vector<uint8_t> code(code_room(length));
  const int32_t c = base64_decode(reinterpret_cast<const char*>(text), static_cast<uint32_t>(length), code.data());
  std::vector<uint8_t> out(limit + 10, 0);
  // A failed decode (negative c) expands nothing and leaves zeros. Damaged text is therefore not
  // reported here; the caller gets limit bytes either way.
  lzw_expand(code.data(), out.data(), static_cast<uint32_t>(std::max(c, 0)), static_cast<uint32_t>(limit));
  out.resize(limit);
  return out;
}

std::string digits(int32_t n) { return int_to_str(n); }
// One character telling the reader how many digits the size has: 5000 gives '4'. Sizes up to
// save_container_max have at most 8 digits, so the remainder by 10 loses nothing for them.
char digit_count(int32_t n) { return static_cast<char>('0' + digits(n).size() % 10); }

// A game whose blocks or file would pass the limits the reader holds every
// save to is refused here: written, it could never be loaded again.
bool too_large(const std::string& path, const char* what, size_t size) {
  if (size <= static_cast<size_t>(save_container_max)) return false;
  LogError(tag, std::string("SaveGame: the game is too large to save (") + what + " of " + std::to_string(size) +
                    " bytes, at most " + std::to_string(save_container_max) + "), the previous save is kept: " + path);
  return true;
}

}  // namespace

std::string safe_save_name(std::string_view name) {
  std::string s(name);
  // The cast matters where char is signed: Cyrillic bytes above 127 would otherwise count as below
  // 32 and turn into "_".
  for (char& c : s)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) c = '_';
  if (!s.empty() && s.find_first_not_of('.') == std::string::npos) s.insert(s.begin(), '_');
  return s;
}

bool write_save_container(const std::string& path, const std::vector<uint8_t>& blocks, size_t size1) {
  if (sysrec.save_compression != compression_lzw_base64) sysrec.save_compression = compression_lzw_base64;
  // Must precede the casts to int32_t and the encoding. size1 may not exceed blocks.size(); if it
  // did, the difference would wrap to a huge number and be refused here.
  if (too_large(path, "block 1", size1) || too_large(path, "block 2", blocks.size() - size1)) return false;
  const auto s1 = static_cast<int32_t>(size1);
  const auto s2 = static_cast<int32_t>(blocks.size() - size1);
  const std::string text1 = encode_block(blocks.data(), size1);
  const std::string text2 = encode_block(blocks.data() + size1, blocks.size() - size1);
  const auto t1 = static_cast<int32_t>(text1.size());
  std::string file = "KVNX";
  file += static_cast<char>('0' + sysrec.save_compression % 10);
  file += digit_count(s1);
  file += digit_count(t1);
  // The two sizes run together with no separator, which is why both digit counts come first: sizes
  // 5000 and 900 give "KVNX343" followed by "5000900".
  file += digits(s1) + digits(t1) + lf + text1 + lf + lf + "KSVX";
  file += digit_count(s2);
  file += digits(s2) + lf + text2;
  // Checked again because the encoded texts can pass the limit even when both blocks are within
  // it.
  if (too_large(path, "the file", file.size())) return false;
  if (write_file_replacing(path, file)) return true;
  LogError(tag, "SaveGame: the save could not be written, the previous one is kept: " + path);
  return false;
}

bool SaveGame(const std::string& path) {
  return kv_guard(tag, "SaveGame", false, [&] {
    const size_t cut = path.rfind('/');
    // The slash stays with the folder, so safe_save_name sees only the last component and does not
    // turn the separators into "_".
    const std::string folder = cut == std::string::npos ? "" : path.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // Runs before the blocks are built, so what it changes is part of the save.
    ReplanWaitingRoutes();
    std::vector<uint8_t> blocks;
    size_t size1 = 0;
    const bool saved = write_save_blocks(blocks, size1) &&
                       write_save_container("/kvrruntime/" + folder + safe_save_name(name), blocks, size1);
    // Called whether or not the save succeeded; saved is returned unchanged.
    hooks.LoadGameProc("", 0);
    return saved;
  });
}

namespace {

// A decimal size of n digits at pos, in 0..save_container_max; -1 otherwise.
int32_t size_field(const std::vector<uint8_t>& f, size_t& pos, uint8_t n) {
  // A count character that is no digit has wrapped or lies above 9 and is refused here; nine
  // digits still fit int32_t. pos must not be past the end, or the subtraction would wrap.
  if (n > 9 || f.size() - pos < n) return -1;
  const std::string_view text(reinterpret_cast<const char*>(f.data() + pos), n);
  pos += n;
  if (text.find_first_not_of("0123456789") != std::string_view::npos) return -1;
  const int32_t v = str_to_int(text);
  return v <= save_container_max ? v : -1;
}

// The start of "KSVX" after pos, searched as the format's reader does;
// npos when there is none.
size_t find_block2(const std::vector<uint8_t>& f, size_t pos) {
  size_t checked = pos;
  // The condition keeps at least one byte behind a marker that is found, so the caller may read
  // the digit count at mark + 4. Testing checked against the size first prevents the subtraction
  // from wrapping.
  for (size_t c = pos; checked <= f.size() && f.size() - checked > 4; ++c) {
    if (std::memcmp(f.data() + c, "KSVX", 4) == 0) return c;
    checked = c + 4;
  }
  return std::string::npos;
}

}  // namespace

bool read_save_container(const std::string& path, std::vector<uint8_t>& data, int32_t& total, int32_t& size1,
                         uint32_t& time, bool& has_block2, bool with_block2) {
  data.clear();
  total = size1 = 0;
  has_block2 = false;
  std::vector<uint8_t> f;
  if (!read_save_bytes(path, f, time) || f.size() < 7 || std::memcmp(f.data(), "KVNX", 4) != 0) return false;
  const uint8_t mode = static_cast<uint8_t>(f[4] - 48);
  const uint8_t d1 = static_cast<uint8_t>(f[5] - 48);
  const uint8_t d2 = static_cast<uint8_t>(f[6] - 48);
  size_t pos = 7;
  const int32_t s1 = size_field(f, pos, d1);
  const int32_t t1 = size_field(f, pos, d2);
  // The lower bound on s1 also catches the -1 of a failed size_field, as does t1 < 1.
  if (mode != compression_lzw_base64 || s1 < save_block1_min || t1 < 1) return false;
  while (pos < f.size() && f.size() - pos >= static_cast<size_t>(t1) && f[pos] == lf) ++pos;
  if (pos >= f.size() || f.size() - pos < static_cast<size_t>(t1) || !fits_text(s1, static_cast<size_t>(t1))) return false;
  data = decode_block(f.data() + pos, static_cast<size_t>(t1), static_cast<size_t>(s1));
  pos += static_cast<size_t>(t1);
  size1 = total = s1;
  const size_t mark = find_block2(f, pos);
  if (mark == std::string::npos) return true;
  pos = mark + 5;
  const int32_t s2 = size_field(f, pos, static_cast<uint8_t>(f[mark + 4] - 48));
  // data already holds block 1 here, so the outputs count only when the result is true.
  if (s2 < 0) return false;
  has_block2 = true;
  if (!with_block2) return true;
  // The file stores no text length for block 2; the text is everything from pos to the end.
  if (!fits_text(s2, f.size() - pos)) return false;
  const std::vector<uint8_t> block2 = decode_block(f.data() + pos, f.size() - pos, static_cast<size_t>(s2));
  data.insert(data.end(), block2.begin(), block2.end());
  total = s1 + s2;
  return true;
}

bool read_save_bytes(const std::string& path, std::vector<uint8_t>& out, uint32_t& time) {
  vfile f;
  if (vfs_open(f, path, vfs_mode_read) != vfs_ok) return false;
  time = vfs_time(f);
  bool ok = false;
  try {
    const uint32_t size = vfs_size(f);
    if (size <= static_cast<uint32_t>(save_container_max)) {
      out.resize(size);
      ok = vfs_read(f, out.data(), static_cast<int32_t>(size)) == static_cast<int32_t>(size);
    }
    vfs_close(f);
  } catch (const std::exception&) {
    // Reached, for example, when resize cannot get memory; the file must be closed on this way out
    // too.
    if (f.is_open) vfs_close(f);
    ok = false;
  }
  return ok;
}

bool find_save_file(const std::string& path) {
  const size_t cut = path.rfind('/');
  if (cut == std::string::npos) return false;
  const std::string name = path.substr(cut + 1);
  const std::string save = kv_text(sysrec.save_folder);
  for (const std::string& p :
       {"/kvrruntime/korvanormis/" + save + "/" + name, "/kvrruntime/" + name, "/kvrruntime/" + save + "/" + name})
    if (vfs_exists(p)) return true;
  return false;
}
