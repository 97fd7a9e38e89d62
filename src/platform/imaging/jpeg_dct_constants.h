#pragma once
// The constants of libjpeg-turbo's accurate integer DCT, shared by its portable and vector forms.

#include <cstdint>

namespace imaging::jpeg_dct {

// The Loeffler-Ligtenberg-Moschytz DCT in 13-bit fixed point; the first pass keeps 2 bits more.
inline constexpr int kConstBits = 13;
inline constexpr int kPass1Bits = 2;
inline constexpr std::int32_t k0298631336 = 2446, k0390180644 = 3196, k0541196100 = 4433, k0765366865 = 6270,
                              k0899976223 = 7373, k1175875602 = 9633, k1501321110 = 12299, k1847759065 = 15137,
                              k1961570560 = 16069, k2053119869 = 16819, k2562915447 = 20995, k3072711026 = 25172;

}  // namespace imaging::jpeg_dct
