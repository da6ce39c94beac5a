// The treasure-bowl data: four prizes, one per time category, with the pieces collected
// towards each. Every value travels as text, numbers included.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records/S2CData.h"

namespace game {

// One prize (a piece record). Numbers are decimal integer text.
struct PieceRecord {
  std::string id;         // prize id
  std::string restTime;   // seconds until the category is renewed; "0" = due
  std::string timeLimit;  // length of the category in seconds
  std::string pieces;     // pieces collected
  std::string piecesMax;  // pieces needed
  std::string category;   // "3day", "7day", "15day" or "30day"
  std::string url;        // prize picture address
  std::string title;
  std::string amount;  // prize amount in yuan
  std::string content;

  bool operator==(const PieceRecord&) const = default;
};
IDLEFARM_JSON_RECORD(PieceRecord);

// A renewal mark of one category.
struct UpdatePieceRecord {
  std::string PieceDataUpdated;  // "1" when the category was renewed since the last answer
  std::string category;

  bool operator==(const UpdatePieceRecord&) const = default;
};
IDLEFARM_JSON_RECORD(UpdatePieceRecord);

// Arrays whose entries may be null: an answer with a missing prize is incomplete and is not
// applied, so absence must survive the read.
using PieceList = std::vector<std::optional<PieceRecord>>;
using UpdatePieceList = std::vector<std::optional<UpdatePieceRecord>>;

// "data/GetJBPData", read from "data".
struct GetJBPDataCheckBack : S2CData {
  PieceList PieceData;
  UpdatePieceList UpdatePiece;

  bool operator==(const GetJBPDataCheckBack&) const = default;
};
IDLEFARM_JSON_RECORD(GetJBPDataCheckBack);

}  // namespace game
