/*
 * Holds one constant row per view and serves the rows in two forms: ViewTable hands them out as
 * they stand, in order, while UILayerConfig::Layers turns them into a map from path to layer. Both
 * read kRows, so a new row reaches either without further changes here.
 */
#include "ui/ViewTable.h"

namespace game {

namespace {

using L = UILayer;

constexpr ViewTableRow kRows[] = {
    {UIPath::MAINVIEW, L::BASE_UI, true},
    {UIPath::GAMEVIEW, L::BASE_UI, true},
    {UIPath::ANIMALSUIEVENTVIEW, L::BASE_UI, false},
    {UIPath::SIGNINVIEW, L::MIDDLE_UI, true},
    {UIPath::TURNTABLEVIEW, L::MIDDLE_UI, true},
    {UIPath::DAILYREWARDVIEW, L::MIDDLE_UI, true},
    {UIPath::GENERATECATTLEVIEW, L::MIDDLE_UI, true},
    {UIPath::DAILYTASKVIEW, L::MIDDLE_UI, true},
    {UIPath::COLLECTMONEYVIEW, L::MIDDLE_UI, true},
    {UIPath::ADDDIAMONDVIEW, L::MIDDLE_UI, true},
    {UIPath::ADDREDENVELOPEVIEW, L::MIDDLE_UI, true},
    {UIPath::GETREWARDVIEW, L::MIDDLE_UI, true},
    {UIPath::LEVELREWARDVIEW, L::MIDDLE_UI, true},
    {UIPath::TAKEMONEYRECORDINGVIEW, L::MIDDLE_UI, true},
    {UIPath::USERINFOVIEW, L::MIDDLE_UI, true},
    {UIPath::SHAREIMGPANELVIEW, L::MIDDLE_UI, true},
    {UIPath::FULLSERVERSRECORDINGVIEW, L::MIDDLE_UI, true},
    {UIPath::CRABVIEW, L::MIDDLE_UI, true},
    {UIPath::CRABADDREWARDVIEW, L::MIDDLE_UI, true},
    {UIPath::INVITEREWARDVIEW, L::MIDDLE_UI, true},
    {UIPath::CHIPVIEW, L::MIDDLE_UI, true},
    {UIPath::TJHCVIEW, L::MIDDLE_UI, true},
    {UIPath::GUIDETJHCREWARDVIEW, L::MIDDLE_UI, true},
    {UIPath::SIGNINITEMVIEW, L::TOP_UI, false},
    {UIPath::REWARDVIEW, L::TOP_UI, true},
    {UIPath::PERSONALRECORDINGVIEW, L::TOP_UI, true},
    {UIPath::CHIPRULEVIEW, L::TOP_UI, true},
    {UIPath::GUIDEENDVIEW, L::TOP_UI, true},
    {UIPath::TURNTABLEREWARDVIEW, L::TOP_UI, true},
    {UIPath::CHIPREWARDVIEW, L::TOP_UI, true},
    {UIPath::AUTOOPENVIEW, L::TOP_UI_UP, true},
    {UIPath::VERUPDATEVIEW, L::TOP_UI_UP, true},
    {UIPath::APVIEW, L::TOP_UI_UP, true},
    {UIPath::S2CMSGVIEW, L::TOP_UI_UP, true},
    {UIPath::PROMPTREFRESHVIEW, L::TOP_UI_UP, true},
    {UIPath::S2CMSGTONGYONGVIEW, L::TOP_UI_UP, true},
    {UIPath::TIPVIEW, L::TIP_UI, true},
    {UIPath::LOADINGVIEW, L::TIP_UI, true},
    {UIPath::MAINVIEWTIPNONET, L::TIP_UI, true},
    {UIPath::ABNORMALVIEW, L::TIP_UP_UI, true},
    {UIPath::TIPSCLICKADVIEW, L::TIP_UP_UI, true},
    {UIPath::PRIVACYAGREEMENTVIEW, L::TIP_UP_UI, true},
};

}  // namespace

// The span points into kRows, which lives as long as the program, so callers may keep it and have
// nothing to free.
std::span<const ViewTableRow> ViewTable() {
  return kRows;
}

const UILayerConfig::LayerMap& UILayerConfig::Layers() {
  // Initialising a local static is thread-safe in C++: concurrent first calls wait until the
  // lambda has filled the map.
  static const LayerMap layers = [] {
    LayerMap m;
    // Rows with bound false are entered too, so SIGNINITEMVIEW maps to TOP_UI. On a repeated path
    // emplace keeps the first row's layer and silently drops the later one.
    for (const ViewTableRow& row : kRows) m.emplace(row.path, row.layer);
    return m;
  }();
  return layers;
}

}  // namespace game
