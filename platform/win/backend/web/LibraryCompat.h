// What the browser toolchain's C++ library does not have yet, as the newer one has it.
// Included before every source of the browser build.
#pragma once

#include <memory>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <typename T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t size) {
    return unique_ptr<T>(new remove_extent_t<T>[size]);
}

}  // namespace std
#endif
