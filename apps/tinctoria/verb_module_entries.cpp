/*
 * Exports the two verbs under unmangled C names, which a lookup by string needs, and rebuilds each
 * span from pointer and count.
 */
#include "verb_module_entries.h"

#include "image_verb.h"
#include "theme_verb.h"

extern "C" __attribute__((visibility("default"))) int TinctoriaRunImage(char* const* arguments, std::size_t count) {
  return tinctoria_cli::RunImage(std::span<char* const>(arguments, count));
}

extern "C" __attribute__((visibility("default"))) int TinctoriaRunTheme(char* const* arguments, std::size_t count) {
  return tinctoria_cli::RunTheme(std::span<char* const>(arguments, count));
}
