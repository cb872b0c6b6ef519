#pragma once
// The coroutine vocabulary under one name. libc++ 13 (the WebAssembly
// toolchain's) has it only as <experimental/coroutine>; the sources name it
// through these aliases so that one tree builds with both libraries.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace eng {
namespace coro = std::experimental;
}
#endif

namespace eng {
template <class Promise = void>
using CoroutineHandle = coro::coroutine_handle<Promise>;
using coro::noop_coroutine;
using coro::suspend_always;
}  // namespace eng
