// Bodies the game would never send get an error envelope, never a crash, a dropped
// connection or a bare 500; and the log tells what happened without anything secret.
#include "ServerFixture.h"
#include "server/Protocol.h"
#include "server/RequestBuilder.h"

namespace server::testing {
namespace {

using MalformedTest = ServerTest;

// Each row goes out as it stands and must come back with the HTTP status in its table row and an
// error envelope: a JSON object, a code other than "0" and a message that is not empty.
TEST_P(MalformedTest, UndecodableRequestsGetAnErrorReply) {
  Account alice = Register("alice");
  // The digest is made from the user id and the start of the token. Rows whose only fault is the
  // type of one field carry it, so the 400 can be put down to that field.
  std::string auth = AuthorizationDigest(alice.userId, alice.token);
  // The body is encrypted under one fixed key, so the "wrong key" row only has to name another key
  // in its header. The hex text needs no percent-encoding in the form.
  auto encrypted = [](std::string_view json) { return "body=" + EncryptBody(json, "Key12345"); };
  // This is a JSON member without its braces: a row wraps it as "{" + v + "}" or adds further
  // members after a comma.
  std::string v = "\"verifyinfo\":" + V(alice);
  struct Case {
    const char* what;
    std::string path;
    // Sent byte for byte, so a row can leave out the body field, break its hex or hold a whole
    // multipart text.
    std::string form;
    httplib::Headers headers;
    int status;
  } cases[] = {
      {"no body field", "/Game/Share", "x=1", {{"key", "Key12345"}}, 400},
      {"empty form", "/Game/Share", "", {{"key", "Key12345"}}, 400},
      {"bad hex", "/Game/Share", "body=ZZ00", {{"key", "Key12345"}}, 400},
      {"odd hex", "/Game/Share", "body=ABC", {{"key", "Key12345"}}, 400},
      {"no key header", "/Game/Share", encrypted("{" + v + "}"), {}, 400},
      {"wrong key", "/Game/Share", encrypted("{" + v + "}"), {{"key", "Key54321"}}, 400},
      {"not JSON", "/Game/Share", encrypted("verifyinfo=1"), {{"key", "Key12345"}}, 400},
      {"JSON array", "/Game/Share", encrypted("[1]"), {{"key", "Key12345"}}, 400},
      {"missing verifyinfo",
       "/Game/Share",
       encrypted("{\"Type\":\"x\"}"),
       {{"key", "Key12345"}},
       400},
      {"verifyinfo without token",
       "/Game/Share",
       encrypted("{\"verifyinfo\":{\"UserID\":" + alice.userId + "}}"),
       {{"key", "Key12345"}},
       400},
      {"user id as text",
       "/Game/Share",
       encrypted("{\"verifyinfo\":{\"UserID\":\"" + alice.userId + "\",\"TokenID\":\"" +
                 alice.token + "\"}}"),
       {{"key", "Key12345"}, {"authorization", auth}},
       400},
      {"event as a number",
       "/Event/Record",
       encrypted("{" + v + ",\"Type\":25}"),
       {{"key", "Key12345"}, {"authorization", auth}},
       400},
      {"amount not a number",
       "//Game/NormalGetRes",
       encrypted("{" + v + ",\"Type\":\"CommonCrabBubble\",\"ResType\":\"1\",\"Num\":\"five\"}"),
       {{"key", "Key12345"}, {"authorization", auth}},
       400},
      {"tier id not a number",
       "/Game/WithDrawal",
       encrypted("{" + v + ",\"WithDrawalType\":\"1\",\"WithDrawalID\":\"1 OR 1=1\"}"),
       {{"key", "Key12345"}, {"authorization", auth}},
       400},
      {"unknown endpoint",
       "/Game/NoSuchThing",
       encrypted("{" + v + "}"),
       {{"key", "Key12345"}},
       404},
      {"too large",
       "/Data/Save",
       "body=" + std::string(config_.maxRequestBytes + 10, 'A'),
       {{"key", "Key12345"}},
       413},
      {"header too large",
       "/Game/Share",
       encrypted("{" + v + "}"),
       {{"key", "Key12345"}, {"X-Padding", std::string(config_.http.maxHeaderBytes + 10, 'p')}},
       431},
      {"multipart form",
       "/Game/Share",
       "--b0undary\r\nContent-Disposition: form-data; name=\"body\"\r\n\r\n" +
           EncryptBody("{" + v + "}", "Key12345") + "\r\n--b0undary--\r\n",
       {{"key", "Key12345"}, {"Content-Type", "multipart/form-data; boundary=b0undary"}},
       400},
      // Rules run on fibers with stacks of their own: nesting as deep as the body limit lets
      // a client send is read without recursion.
      {"deeply nested value",
       "/Game/Share",
       encrypted("{\"verifyinfo\":" + std::string(100000, '[') + std::string(100000, ']') + "}"),
       {{"key", "Key12345"}},
       400},
  };
  // The rows share one server and run in turn, so a row that brought it down would also fail those
  // after it. The checks are EXPECT, which lets the remaining rows run, and c.what names the one
  // that failed.
  for (const Case& c : cases) {
    Reply reply = PostRaw(c.path, c.form, c.headers);
    EXPECT_EQ(reply.status, c.status) << c.what;
    EXPECT_TRUE(reply.json.is_object()) << c.what << ": " << reply.text;
    EXPECT_NE(reply.code(), "0") << c.what;
    EXPECT_FALSE(reply.msg().empty()) << c.what;
  }
  // The server is still there, and the player's record untouched.
  EXPECT_TRUE(Login(alice).ok());
}

TEST_P(MalformedTest, LogHasOneLinePerRequestAndNoSecret) {
  Account alice = Register("alice");
  WatchVideo(alice, "UIRewardVideo");
  // A rule's refusal still travels with HTTP status 200; only the code in the envelope, here 3003,
  // tells it from a success. The log line has to show both.
  Post("Game/WithDrawal?verifyinfo=" + V(alice) + "&WithDrawalType=1&WithDrawalID=1", &alice);
  std::string log = LogText();
  EXPECT_NE(log.find("POST /Game/RewardVideoCheck 200 code=0 user=" + alice.userId),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("POST /Game/WithDrawal 200 code=3003 user=" + alice.userId),
            std::string::npos);
  // The path is logged without its query, which is where a secret could stand.
  EXPECT_NE(log.find("GET /sns/oauth2/access_token 200"), std::string::npos);
  // The "=" matters in the last two entries: the path checked above ends in "access_token" and may
  // be logged, while a parameter with its value may not. A braced list needs one element type,
  // hence the string_view around the token and the literals.
  for (std::string_view secret : {kSign, kDeviceSecret, kAppSecret, std::string_view(alice.token),
                                  std::string_view("secret="), std::string_view("access_token=")})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_P(MalformedTest, ControlCharactersInAPathAreEscapedInTheLog) {
  // The path decodes to a NUL, a CR and an LF followed by text shaped like a log entry. Written
  // raw, the LF would make that text look like a request of its own.
  auto reply = Get("/no%00where%0D%0A2030-01-01T00:00:00.000Z GET /forged 200\\");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 404);
  std::string log = LogText();
  // Each control byte appears as a backslash, an x and two hex digits. The path's own single
  // backslash is doubled, so a typed "\x0d" can be told from a real CR.
  EXPECT_NE(log.find("GET /no\\x00where\\x0d\\x0a2030-01-01T00:00:00.000Z GET /forged 200\\\\ 404"),
            std::string::npos)
      << log;
  // Searching for a char finds a NUL too, which a C string could not express. LF is not in the
  // list, because it ends the log's own lines.
  for (char control : {'\0', '\r', '\x7f'}) EXPECT_EQ(log.find(control), std::string::npos);
}

// A TEST_P body runs only when its suite is instantiated with parameters, so the tests above
// depend on this line.
IDLEFARM_ON_EVERY_STORE(MalformedTest);

}  // namespace
}  // namespace server::testing
