#include "PageAssets.h"

#include <cstdint>
#include <cstdio>

namespace trasomat::web {

namespace {

// FNV-1a: the same content gives the same mark in every build.
std::uint32_t ContentHash(std::initializer_list<std::string_view> contents) {
  std::uint32_t hash = 2166136261u;
  for (const std::string_view content : contents) {
    for (const char byte : content) {
      hash ^= static_cast<unsigned char>(byte);
      hash *= 16777619u;
    }
  }
  return hash;
}

}  // namespace

const std::string& AssetsVersion() {
  static const std::string version = [] {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(ContentHash({kPageScript, kPageStyle, kPageIcon})));
    return std::string(hex);
  }();
  return version;
}

}  // namespace trasomat::web
