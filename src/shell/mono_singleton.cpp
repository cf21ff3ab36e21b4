/*
 * Supports the MonoSingleton template with a readable type name and with the log messages about
 * creating and registering managers.
 */
#include "shell/mono_singleton.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <spdlog/spdlog.h>

namespace summit {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, hence std::free. If it fails, the raw type name
  // is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // "summit::LogManager" becomes "LogManager"; a name without a namespace stays whole.
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void LogSingletonCreated(const std::string& typeName) {
  spdlog::warn("No instance of {}, a temporary one is created.", typeName);
}

void LogSingletonDuplicate(const std::string& typeName) {
  spdlog::error("Another instance of {} is already exist! Destroying self...", typeName);
}

void LogSingletonFailed(const std::string& typeName) {
  spdlog::error("Problem during the creation of {}", typeName);
}

}  // namespace summit
