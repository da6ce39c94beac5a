// The selectable-object marker (`SelectItem`) and its kinds; see SelectType.h.
#pragma once

#include "farm/select/SelectType.h"
