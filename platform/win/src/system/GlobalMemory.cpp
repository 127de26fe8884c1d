// The global memory functions of the public API.
#include "system/GlobalHeap.h"
#include "win/kernel.h"

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) { return sys::globalHeap().allocate(flags, bytes); }

HGLOBAL GlobalReAlloc(HGLOBAL memory, DWORD bytes, UINT flags) {
    return sys::globalHeap().reallocate(memory, bytes, flags);
}

HGLOBAL GlobalFree(HGLOBAL memory) { return sys::globalHeap().free(memory) ? 0 : memory; }

LPVOID GlobalLock(HGLOBAL memory) { return sys::globalHeap().lock(memory); }

BOOL GlobalUnlock(HGLOBAL memory) { return sys::globalHeap().unlock(memory) ? TRUE : FALSE; }

DWORD GlobalSize(HGLOBAL memory) { return sys::globalHeap().size(memory); }

UINT GlobalFlags(HGLOBAL memory) { return sys::globalHeap().flags(memory); }
