// The error every record read throws: a text that is not JSON, or a member of the wrong type.
// It names the record and the member path, so the server can refuse a malformed request with
// a precise reason and the client can log an odd reply and carry on.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class RecordError : public std::runtime_error {
 public:
  // `member` is a path below the record ("gLands[\"3\"].animals[0].growTime"), empty when
  // the problem is the record itself (not JSON, not an object).
  RecordError(std::string_view record, std::string_view member, std::string_view problem);

  const std::string& record() const { return record_; }
  const std::string& member() const { return member_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string record_, member_, problem_;
};

}  // namespace game
