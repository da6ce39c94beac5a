/*
 * Reduces a runtime type to its bare class name, or to the raw name when demangling fails.
 */
#include "platform/engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string ShortTypeName(const std::type_info& info) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free as deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : info.name();
  // Drop template arguments, then namespaces.
  if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
  // Arguments are cut first because they can contain "::" too: "a::Box<b::Item>" becomes "a::Box",
  // then "Box".
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

}  // namespace platform
