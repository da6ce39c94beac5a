// The player data kept in the global state; the records live with the other plain records.
#pragma once

#include "data/records/UserData.h"
