#pragma once
// The forward DCT and quantisation of libjpeg-turbo's encoder with the writer's settings
// (the accurate integer DCT), bit for bit, so that blocks can be transformed on threads of
// the caller's while the library codes them in order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {

inline constexpr int kJpegBlockValues = 64;

// What quantising by one table takes: the encoder divides by a reciprocal, not by the table.
struct JpegDivisors {
  std::array<std::uint16_t, kJpegBlockValues> reciprocal{};
  std::array<std::uint16_t, kJpegBlockValues> correction{};
  std::array<int, kJpegBlockValues> shift{};
  // 2^(32 - shift): 16-bit lanes shift by taking the high half of a product twice.
  std::array<std::uint16_t, kJpegBlockValues> scale{};
};

// For a quantisation table in natural order, as libjpeg keeps it, of values 1 to 255 (a baseline
// table's, which is what the writer makes).
JpegDivisors DivisorsFor(const std::array<std::uint16_t, kJpegBlockValues>& table);

// Transforms and quantises the `blocks` blocks of one block row of a plane: its 8 sample rows
// start at `samples`, `stride` apart; block b's coefficients go to out + b * 64, natural order.
void ForwardDctRow(const std::uint8_t* samples, std::size_t stride, int blocks, const JpegDivisors& divisors,
                   std::int16_t* out);

using ForwardDctRowFunction = void (*)(const std::uint8_t* samples, std::size_t stride, int blocks,
                                       const JpegDivisors& divisors, std::int16_t* out);
// Every implementation of ForwardDctRow this processor runs, the one it uses first, so that
// each can be held to the library.
std::vector<ForwardDctRowFunction> ForwardDctRowImplementations();

}  // namespace imaging
