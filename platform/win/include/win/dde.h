// Dynamic data exchange: the flag bits of the words and memory blocks DDE messages carry.
// The messages themselves (WM_DDE_INITIATE ...) are in win/messages.h.
#pragma once

#include "win/types.h"

// The status word of WM_DDE_ACK (the low word of lParam).
constexpr WORD DDE_FACK = 0x8000;   // the request was carried out
constexpr WORD DDE_FBUSY = 0x4000;  // the receiver was busy and did not look at it
constexpr WORD DDE_FAPPSTATUS = 0x00FF;

// The first word of a WM_DDE_DATA, WM_DDE_POKE or WM_DDE_ADVISE block.
constexpr WORD DDE_FACKREQ = 0x8000;     // DATA, ADVISE: acknowledge each message
constexpr WORD DDE_FDEFERUPD = 0x4000;   // ADVISE: send DATA without the data
constexpr WORD DDE_FRELEASE = 0x2000;    // DATA, POKE: the receiver frees the block
constexpr WORD DDE_FREQUESTED = 0x1000;  // DATA: the answer to a WM_DDE_REQUEST
