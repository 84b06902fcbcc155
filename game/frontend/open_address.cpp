/*
 * Sorts an address into a web address or a shipped page and hands it to the device service. The
 * result is false for an empty address or without a world or device.
 */
#include "game/frontend/open_address.hpp"

#include <filesystem>
#include <string>

#include "platform/core/data_root.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/device.hpp"

namespace brightwood {
namespace {

bool has_scheme(std::string_view address) {
  const auto colon = address.find(':');
  const auto slash = address.find('/');
  return colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash);
}

}  // namespace

bool open_address(bw::World* world, std::string_view address) {
  if (world == nullptr || address.empty()) return false;
  bw::Device* device = world->facility<bw::Device>();
  if (device == nullptr) return false;
  if (has_scheme(address)) return device->open_url(address);
  std::filesystem::path path(address);
  if (path.is_relative()) {
    if (const bw::DataRoot* root = world->facility<bw::DataRoot>()) path = root->beside(path);
  }
  return device->open_url(path.string());
}

}  // namespace brightwood
