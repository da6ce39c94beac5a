// JSON glue of the reward, treasure-bowl, withdrawal and daily-reward replies.

#include "data/records/CashReplies.h"
#include "data/records/ChipReplies.h"
#include "data/records/RecordFieldIo.h"
#include "data/records/RewardReplies.h"

namespace game {

namespace records_detail {

// Lists the JSON members of the reward, piece, withdrawal and daily-reward replies. Records built
// on S2CData first pass their base part to Fields, so code and msg precede their own members, and
// the plain ones list only their own. The macro lines at the end build the JSON functions from
// these lists.
template <class Io, Is<PieceRecord> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(id);
  IDLEFARM_MEMBER(restTime);
  IDLEFARM_MEMBER(timeLimit);
  IDLEFARM_MEMBER(pieces);
  IDLEFARM_MEMBER(piecesMax);
  IDLEFARM_MEMBER(category);
  IDLEFARM_MEMBER(url);
  IDLEFARM_MEMBER(title);
  IDLEFARM_MEMBER(amount);
  IDLEFARM_MEMBER(content);
}

template <class Io, Is<UpdatePieceRecord> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(PieceDataUpdated);
  IDLEFARM_MEMBER(category);
}

template <class Io, Is<GetJBPDataCheckBack> R>
void Fields(Io& io, R& r) {
  // AsBase selects the S2CData overload; passing r itself would choose this same function again
  // and recurse without end.
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(PieceData);
  IDLEFARM_MEMBER(UpdatePiece);
}

// Read from the reply's "data" member, so code and msg are the ones inside it. A reply
// {"code":"0","data":{"skey":"a"}} gives skey "a" and leaves code empty.
template <class Io, Is<RewardVideoFirst> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(skey);
}

template <class Io, Is<RewardVideoCheckBack> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(Red);
  IDLEFARM_MEMBER(Exp);
  IDLEFARM_MEMBER(Diamond);
  IDLEFARM_MEMBER(TJHC);
  // Optional, so it is left out of the written JSON when unset, while counts such as Red are
  // written even at 0.
  IDLEFARM_MEMBER(QueryData);
  IDLEFARM_MEMBER(PieceData);
  IDLEFARM_MEMBER(UpdatePiece);
  IDLEFARM_MEMBER(RewardRedCount);
  IDLEFARM_MEMBER(popUpContent);
}

// Must be read whole with ParseRecord. From {"code":"0","data":{"RedMoney":5}} that fills data
// with RedMoney 5; ParseReplyData would hand over only the inner object, which has no "data", and
// the map would stay empty.
template <class Io, Is<NormalGetRed> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(data);
}

template <class Io, Is<NormalGetDiamond> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(Success);
}

template <class Io, Is<RequestGameGuide2000Back> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(Red);
}

template <class Io, Is<TXConfigSheet> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(commonconfig);
  IDLEFARM_MEMBER(olreadytx);
  IDLEFARM_MEMBER(checkingid);
}

template <class Io, Is<WithDrawalResult> R>
void Fields(Io& io, R& r) {
  IDLEFARM_MEMBER(success);
  // Listed directly because no S2CData pass runs for this record.
  IDLEFARM_MEMBER(msg);
}

template <class Io, Is<WithDrawal> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(data);
}

template <class Io, Is<DailyRewardSheet> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(data);
}

template <class Io, Is<DailyRewardUserInfoSheet> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(data);
}

template <class Io, Is<GetTXData> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(data);
}

template <class Io, Is<GetSelfTXData> R>
void Fields(Io& io, R& r) {
  Fields(io, AsBase<S2CData>(r));
  IDLEFARM_MEMBER(data);
}

}  // namespace records_detail

// The type name given here is matched by the one in the header's macro, which error messages show,
// as in "RewardVideoCheckBack.Red: must be an integer, got a string".
IDLEFARM_DEFINE_JSON_RECORD(PieceRecord)
IDLEFARM_DEFINE_JSON_RECORD(UpdatePieceRecord)
IDLEFARM_DEFINE_JSON_RECORD(GetJBPDataCheckBack)
IDLEFARM_DEFINE_JSON_RECORD(RewardVideoFirst)
IDLEFARM_DEFINE_JSON_RECORD(RewardVideoCheckBack)
IDLEFARM_DEFINE_JSON_RECORD(NormalGetRed)
IDLEFARM_DEFINE_JSON_RECORD(NormalGetDiamond)
IDLEFARM_DEFINE_JSON_RECORD(RequestGameGuide2000Back)
IDLEFARM_DEFINE_JSON_RECORD(TXConfigSheet)
IDLEFARM_DEFINE_JSON_RECORD(WithDrawalResult)
IDLEFARM_DEFINE_JSON_RECORD(WithDrawal)
IDLEFARM_DEFINE_JSON_RECORD(DailyRewardSheet)
IDLEFARM_DEFINE_JSON_RECORD(DailyRewardUserInfoSheet)
IDLEFARM_DEFINE_JSON_RECORD(GetTXData)
IDLEFARM_DEFINE_JSON_RECORD(GetSelfTXData)

}  // namespace game
