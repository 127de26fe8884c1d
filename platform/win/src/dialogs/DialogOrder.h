// The order in which the keyboard visits a dialog's controls.
//
// It is the template order. Children are kept in z-order, topmost first, and new children go
// to the bottom, so that order is the z-order too, except for the outline controls (group boxes
// and frames) that the dialog manager moves below the others so that they hide nothing. A
// parent that is not a dialog is visited in z-order.
#pragma once

#include <vector>

#include "win/types.h"

namespace dialogs {

std::vector<HWND> dialogOrder(HWND parent);
// The controls of `control`'s group: from the nearest WS_GROUP control at or before it up to
// the next WS_GROUP control, in dialog order, hidden and disabled ones included.
std::vector<HWND> groupMembers(HWND parent, HWND control);

}  // namespace dialogs
