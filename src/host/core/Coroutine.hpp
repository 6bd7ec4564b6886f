#pragma once
// The C++20 coroutine types under their standard names. Toolchains whose library has no
// <coroutine> yet (the web build's) keep them in <experimental/coroutine>; this header
// brings them into std there, so the engine's sequences read the same everywhere.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
