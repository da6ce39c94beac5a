#include "launch/RecordViewBindings.h"

#include "core/BindResource.h"
#include "features/records/FullServiceRecordingView.h"
#include "features/records/PersonalRecordingView.h"
#include "ui/UILayer.h"

namespace game {

void RegisterRecordViews() {
  BindResourceTable::Register<FullServiceRecordingView>(UIPath::FULLSERVERSRECORDINGVIEW, 0);
  BindResourceTable::Register<FullServiceRecordingViewController>(UIPath::FULLSERVERSRECORDINGVIEW,
                                                                  1);
  BindResourceTable::Register<PersonalRecordingView>(UIPath::PERSONALRECORDINGVIEW, 0);
  BindResourceTable::Register<PersonalRecordingViewController>(UIPath::PERSONALRECORDINGVIEW, 1);
}

}  // namespace game
