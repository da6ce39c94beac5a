// The server game configuration; the record lives with the other plain records.
#pragma once

#include "data/records/GameConfigSheet.h"
