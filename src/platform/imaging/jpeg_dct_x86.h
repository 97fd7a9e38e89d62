#pragma once
// ForwardDctRow in AVX2 and AVX-512 instructions; call each only where the processor has them.

#include <cstddef>
#include <cstdint>

#include "imaging/jpeg_dct.h"

namespace imaging::detail {

#if defined(__x86_64__)
void ForwardDctRowAvx2(const std::uint8_t* samples, std::size_t stride, int blocks, const JpegDivisors& divisors,
                       std::int16_t* out);
void ForwardDctRowAvx512(const std::uint8_t* samples, std::size_t stride, int blocks, const JpegDivisors& divisors,
                         std::int16_t* out);
#endif

}  // namespace imaging::detail
