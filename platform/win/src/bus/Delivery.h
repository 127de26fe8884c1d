// What arrives from other programs, handed to this program's windows (the program's thread).
//
// A posted message joins the queue; a sent message, a search, a show or an enable is carried
// out at once and answered, since the sender waits. Only top-level windows of this program
// can be reached; a sent message for any other handle is answered with NoSuchWindow. A message
// that carries a pointer (carriesPointer) is dropped, and answered with 0 when it was sent.
#pragma once

#include <sys/types.h>

#include "bus/Frame.h"

namespace bus {

class Bus;

void handleArrival(Bus& bus, pid_t from, const Frame& frame);
// `program` has ended, or can no longer be reached: its windows and conversations go.
void programGone(pid_t program);
void forgetAllPrograms();

}  // namespace bus
