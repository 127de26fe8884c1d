// The scale a program last chose for its windows (Ctrl+Plus and Ctrl+Minus on a backend that
// enlarges them), remembered per program in the platform's settings: platform.ini, section
// [scale], one key per program name.
#pragma once

namespace wm {

// 0 when the program has none, or an unreadable one.
int rememberedScale();
// Problems writing the settings are reported on standard error; the scale then lasts only as
// long as the program runs.
void rememberScale(int scale);

}  // namespace wm
