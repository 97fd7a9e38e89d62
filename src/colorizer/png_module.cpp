// The PNG module: the engine's PNG recolouring, and the entry point the server finds it by.

#include "colorizer/png_module.h"

#include "colorizer/png_recolor.h"

extern "C" __attribute__((visibility("default"))) colorizer::PngRecolorer TinctoriaPngRecolorer() {
  return &colorizer::RecolorPng;
}
