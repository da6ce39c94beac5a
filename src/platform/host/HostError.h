// HostError: what a host call throws when the host cannot serve it (a missing method, a
// refused permission), as a call into the real host application would raise.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
