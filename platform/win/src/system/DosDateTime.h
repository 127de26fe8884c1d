// DOS file dates and times: local time in two 16-bit words, with two-second steps.
#pragma once

#include <ctime>
#include <optional>

#include "win/types.h"

namespace sys {

struct DosDateTime {
    WORD date = 0;  // bits 15-9 year - 1980, 8-5 month, 4-0 day
    WORD time = 0;  // bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2
};

// Seconds round down to even; times before 1980 or after 2107 become the first or last
// representable moment.
DosDateTime toDosDateTime(std::time_t moment);
// nullopt for words that name no moment (month 13, 30 February, 25 o'clock, ...).
std::optional<std::time_t> fromDosDateTime(DosDateTime dosTime);

}  // namespace sys
