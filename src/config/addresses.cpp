/*
 * Reads the address file once, keeps the result in a long-lived holder and opens single addresses
 * on request. Get loads and parses on first use; Parse fills whatever members it can.
 */
#include "config/addresses.h"

#include <spdlog/spdlog.h>

#include "config/json_fields.h"
#include "engine/world.h"

namespace summit {

Addresses Addresses::Parse(const std::string& text) {
  Addresses out;
  std::string error;
  const auto root = JsonFields::ParseObject(text, error);
  if (root) {
    for (auto [key, field] : {std::pair{"fanPage", &out.fanPage}, std::pair{"privacyPolicy", &out.privacyPolicy},
                              std::pair{"storePage", &out.storePage}, std::pair{"support", &out.support}}) {
      // A fresh error text per member, so one bad member is logged by itself and the others are
      // still read.
      std::string memberError;
      JsonFields(*root, "", memberError).String(key, *field);
      if (!memberError.empty()) spdlog::error("ADDRESSES: {}", memberError);
    }
  } else {
    spdlog::error("ADDRESSES: {}", error);
  }
  return out;
}

const Addresses& Addresses::Get() {
  static const Addresses none;
  auto* holder = AddressesHolder::Instance();
  if (!holder) return none;
  if (!holder->addresses) {
    const auto text = holder->GetWorld()->GetResources().LoadText(kPath);
    if (!text) spdlog::error("ADDRESSES: {} not found", kPath);
    // A failed load is stored as empty addresses too, so later calls neither read nor log again.
    holder->addresses = text ? Parse(*text) : Addresses{};
  }
  return *holder->addresses;
}

bool OpenAddress(const std::string& url) {
  engine::World* world = engine::World::Current();
  if (url.empty() || !world) return false;
  return world->OpenUrl(url);
}

}  // namespace summit
