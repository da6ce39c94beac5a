// Short, readable type names ("GameManager", not "game::GameManager") for objects the
// code creates after a class, and for log texts.
#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The demangled name of a type without namespaces or template arguments.
std::string ShortTypeName(const std::type_info& info);

template <class T>
const std::string& TypeName() {
  static const std::string name = ShortTypeName(typeid(T));
  return name;
}

}  // namespace platform
