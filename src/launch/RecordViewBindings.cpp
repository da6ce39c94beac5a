/*
 * Enters the two recording views in the binding table, a view class and a controller class for
 * each path.
 */
#include "launch/RecordViewBindings.h"

#include "core/BindResource.h"
#include "features/records/FullServiceRecordingView.h"
#include "features/records/PersonalRecordingView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterRecordViews() {
  // The class says FullService where the path constant says FULLSERVERS, so a search for one
  // spelling misses the other. Both calls must use this constant.
  BindResourceTable::Register<FullServiceRecordingView>(UIPath::FULLSERVERSRECORDINGVIEW,
                                                        BindSlot::View);
  BindResourceTable::Register<FullServiceRecordingViewController>(UIPath::FULLSERVERSRECORDINGVIEW,
                                                                  BindSlot::Controller);
  BindResourceTable::Register<PersonalRecordingView>(UIPath::PERSONALRECORDINGVIEW, BindSlot::View);
  BindResourceTable::Register<PersonalRecordingViewController>(UIPath::PERSONALRECORDINGVIEW,
                                                               BindSlot::Controller);
}

}  // namespace game
