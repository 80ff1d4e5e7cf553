// Small drawing helpers that both Win32 windows use.
#pragma once

#include <objidl.h>
#include <windows.h>

namespace sh3::win32 {

// The height in pixels of a line of text in `font`.
int FontHeight(HFONT font);

// Starts GDI+ once for the whole program; false when it cannot run.
bool StartGdiPlus();

// A stream over the bytes of an RCDATA resource of `module`, or null when
// there is none. The caller releases it.
IStream* RcDataStream(HMODULE module, int resourceId);

}  // namespace sh3::win32
