#pragma once

#include <optional>
#include <string>

#include "shell/mono_singleton.h"

namespace summit {

// The game's addresses outside the program, authored in "Games/Configs/Addresses": the fan
// page, the privacy policy, the game's store page and the support address. A missing or broken
// member is logged and left empty, and an empty address opens nothing.
struct Addresses {
  static constexpr const char* kPath = "Games/Configs/Addresses";
  std::string fanPage;
  std::string privacyPolicy;
  std::string storePage;
  std::string support;

  static Addresses Parse(const std::string& text);
  static const Addresses& Get();  // read once per run
};

class AddressesHolder : public MonoSingleton<AddressesHolder> {
 public:
  static constexpr bool kRunLong = true;
  AddressesHolder() : MonoSingleton("AddressesHolder") {}
  std::optional<Addresses> addresses;
};

// Opens the address in the platform's browser; false when it is empty or could not be opened.
bool OpenAddress(const std::string& url);

}  // namespace summit
