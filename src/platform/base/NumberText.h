#pragma once
// Numbers as text the same on every platform and in every C locale. Where the
// standard library has floating-point to_chars/from_chars (libstdc++) they do
// the work; libc++ 13, the WebAssembly toolchain's, has neither, and the
// portable forms below give the same bytes there, so traces compare exactly.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// The shortest text that reads back as `value`, as std::to_chars(value)
// writes it (fixed or scientific, whichever is shorter; fixed on a tie).
// Returns its length; `out` needs kShortestLength bytes. Finite values only.
constexpr size_t kShortestLength = 32;
size_t WriteShortest(double value, char* out);
// `value` with `decimals` digits after the point, rounded as printf's %.Nf,
// always with a '.'.
std::string FixedText(double value, int decimals);
// The whole of `text` as a float, as std::from_chars reads it: no leading
// space or '+', no hexadecimal; false when it is not one.
bool ReadFloat(std::string_view text, float& out);

// The portable forms, always built (tests hold them to the library's).
size_t WriteShortestPortable(double value, char* out);
bool ReadFloatPortable(std::string_view text, float& out);

}  // namespace eng
