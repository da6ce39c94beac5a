// The server player record and its sub-records, decoded from the login and refresh answers.
// The record's members arrive with the endpoint records; until then it is an empty record.
#pragma once

namespace game {

struct UserData {};

}  // namespace game
