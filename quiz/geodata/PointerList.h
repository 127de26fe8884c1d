// A growable list of pointers to objects that it does not own: the question set's items and
// its areas' regions. It grows, indexes and refuses exactly as a ValueArray of pointers, which
// is what it is; the objects pointed to are owned and freed elsewhere.
#pragma once

#include "geodata/ValueArray.h"

template <typename T>
using PointerList = ValueArray<T*>;
