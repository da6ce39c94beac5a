// JSON glue of the request bodies.

#include "data/records/RecordFieldIo.h"
#include "data/records/Requests.h"

namespace game {

namespace records_detail {

// Lists, for each request body, the members that travel as JSON, in the order the structs declare
// them. Each Fields overload is picked by record type and hands its members to io one after
// another, and the macro lines at the end build the JSON functions for the same types. A field
// added to a struct must be added here too, or it is compared by operator== but not carried in the
// JSON.
template <class Io, Is<RegisterRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
}

template <class Io, Is<GetUserDataRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
}

template <class Io, Is<GameConfigRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(time);
  IDLEFARM_MEMBER(game_ver);
  IDLEFARM_MEMBER(channel);
  IDLEFARM_MEMBER(UserID);
}

// verifyinfo is a VerifyInfo here, while the register and user-data requests carry login records
// under the same name.
template <class Io, Is<VerifiedRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
}

template <class Io, Is<NormalGetRedRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
  IDLEFARM_MEMBER(Type);
}

template <class Io, Is<NormalGetResRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
  IDLEFARM_MEMBER(Type);
  IDLEFARM_MEMBER(ResType);
  // A std::string, so an amount of -20 is written as "-20" in quotes.
  IDLEFARM_MEMBER(Num);
}

template <class Io, Is<WithDrawalRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
  IDLEFARM_MEMBER(WithDrawalType);
  IDLEFARM_MEMBER(WithDrawalID);
}

template <class Io, Is<RewardVideoCheckRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
  IDLEFARM_MEMBER(Type);
  IDLEFARM_MEMBER(ADSource);
  IDLEFARM_MEMBER(Time);
  IDLEFARM_MEMBER(Key);
  IDLEFARM_MEMBER(VideoID);
  IDLEFARM_MEMBER(skey);
  IDLEFARM_MEMBER(sign);
}

template <class Io, Is<RecordRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
  IDLEFARM_MEMBER(Type);
  // Optional: unset leaves the member out, whereas a set but empty string is still written.
  IDLEFARM_MEMBER(VideoID);
}

template <class Io, Is<SaveRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
  // The request's own text member, unrelated to the reply envelope's "data".
  IDLEFARM_MEMBER(data);
}

template <class Io, Is<GameGuideRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
  IDLEFARM_MEMBER(Time);
  IDLEFARM_MEMBER(Key);
  IDLEFARM_MEMBER(VideoID);
  IDLEFARM_MEMBER(sign);
  // Type comes last here, but right after verifyinfo in RewardVideoCheckRequest; each list follows
  // its own struct.
  IDLEFARM_MEMBER(Type);
}

template <class Io, Is<RewardVideoFirstRequest> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(verifyinfo);
  IDLEFARM_MEMBER(adId);
}

}  // namespace records_detail

IDLEFARM_DEFINE_JSON_RECORD(RegisterRequest)
IDLEFARM_DEFINE_JSON_RECORD(GetUserDataRequest)
IDLEFARM_DEFINE_JSON_RECORD(GameConfigRequest)
IDLEFARM_DEFINE_JSON_RECORD(VerifiedRequest)
IDLEFARM_DEFINE_JSON_RECORD(NormalGetRedRequest)
IDLEFARM_DEFINE_JSON_RECORD(NormalGetResRequest)
IDLEFARM_DEFINE_JSON_RECORD(WithDrawalRequest)
IDLEFARM_DEFINE_JSON_RECORD(RewardVideoCheckRequest)
IDLEFARM_DEFINE_JSON_RECORD(RecordRequest)
IDLEFARM_DEFINE_JSON_RECORD(SaveRequest)
IDLEFARM_DEFINE_JSON_RECORD(GameGuideRequest)
IDLEFARM_DEFINE_JSON_RECORD(RewardVideoFirstRequest)

}  // namespace game
