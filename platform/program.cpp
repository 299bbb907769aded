/*
 * Finds the program's folder, loads shared libraries and keeps the clipboard text. The clipboard
 * is the only state held here, and one mutex guards both its setter and its getter.
 */
#include "platform/platform.h"

#include <climits>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

std::string plat_exe_dir() {
  char buf[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // Keeps the slash, so "/opt/app/run" gives "/opt/app/".
  return path.substr(0, slash + 1);
}

void* plat_lib_open(const std::string& absolute_path) {
  // A relative name would go through the loader's search path; refuse it.
  if (absolute_path.empty() || absolute_path[0] != '/') return nullptr;
  // RTLD_NOW makes an unresolved function fail here rather than at its first call.
  return dlopen(absolute_path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* plat_lib_symbol(void* lib, const char* name) { return lib ? dlsym(lib, name) : nullptr; }

void plat_lib_close(void* lib) {
  if (lib) dlclose(lib);
}

static std::mutex clipboard_mutex;
static std::string clipboard_text;

void plat_clipboard_set(const std::string& text) {
  std::lock_guard<std::mutex> lock(clipboard_mutex);
  clipboard_text = text;
}

std::string plat_clipboard_get() {
  std::lock_guard<std::mutex> lock(clipboard_mutex);
  return clipboard_text;
}
