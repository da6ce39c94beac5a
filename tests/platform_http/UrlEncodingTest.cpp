// Percent-encoding of URL parts and form bodies.
#include "platform/http/UrlEncoding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(UrlEncoding, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
  // The last row passes the length 2 explicitly, because a std::string built from that literal
  // alone would end at the NUL and repeat the empty case.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"k=v&x+y", "k%3Dv%26x%2By"},
      {R"({"UserID":1})", "%7B%22UserID%22%3A1%7D"},
      {"微信", "%E5%BE%AE%E4%BF%A1"},
      {std::string("\0\xff", 2), "%00%FF"},
  };
  for (const auto& [text, encoded] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(UrlEncode(text), encoded);
  }
}

TEST(UrlEncoding, FormKeepsTheFieldOrder) {
  EXPECT_EQ(EncodeForm({}), "");
  // A space becomes %20, not a plus sign, and an empty value keeps its equals sign.
  EXPECT_EQ(EncodeForm({{"z", "1"}, {"a", ""}, {"m n", "&"}}), "z=1&a=&m%20n=%26");
}

}  // namespace
}  // namespace platform
