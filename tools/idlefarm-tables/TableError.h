// The one error type of the table tool: its message is what the designer reads, so it always
// names the file at fault (and the line, where there is one).
#pragma once

#include <stdexcept>

namespace tables {

class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tables
