/*
 * Checks a change of hue, saturation and brightness along two paths: one colour at a time through
 * Map, and whole runs of samples in place through Apply and the loops behind it. Map is the
 * yardstick: a table of known colours and a separate reference in double precision vouch for it,
 * and the 8-bit pixel loops must then match it exactly. AllColors supplies the full colour cube
 * for the exhaustive cases. PixelLoops lists the loops this processor can run, so what is covered
 * depends on the machine.
 */
#include "colorizer/color_transform.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "colorizer/color_loops.h"
#include "imaging/cpu_features.h"

namespace colorizer {
namespace {

// The tone lists the hue in degrees, then the saturation and brightness factors, where 1 changes
// nothing. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct KnownColor {
  const char* name;
  ToneValues tone;
  Rgb8 in;
  Rgb8 out;
};

void PrintTo(const KnownColor& c, std::ostream* os) { *os << c.name; }

class KnownColors : public testing::TestWithParam<KnownColor> {};

TEST_P(KnownColors, MapsAsTheHsbModelSays) {
  const KnownColor& c = GetParam();
  const Rgb8 mapped = ColorTransform(c.tone).Map(c.in);
  EXPECT_EQ(mapped, c.out) << "got " << int(mapped.r) << "," << int(mapped.g) << "," << int(mapped.b);

  // The pixel loops give the same as the single-colour path.
  std::vector<std::uint8_t> rgb{c.in.r, c.in.g, c.in.b};
  ColorTransform(c.tone).Apply(rgb, 3);
  EXPECT_EQ((Rgb8{rgb[0], rgb[1], rgb[2]}), c.out);
}

// RedPlus15: 15/60 of 255 is 63.75, so green becomes 64. BrightnessFourClampsValue: the value 100
// would be 400 and stops at 255, and green keeps its proportion, 75/100 of 255 being 191.
// SaturationFourClampsToFull: 160/200 is 0.8, times 4 stops at 1, so the lowest channel drops to 0
// and green, at a hue of 22.5 degrees, lies at 0.375 of 200, which is 75. Hues of 480 and -600
// both come down to 120.
INSTANTIATE_TEST_SUITE_P(
    Tones, KnownColors,
    testing::Values(KnownColor{"RedPlus120IsGreen", {120, 1, 1}, {255, 0, 0}, {0, 255, 0}},
                    KnownColor{"RedMinus120IsBlue", {-120, 1, 1}, {255, 0, 0}, {0, 0, 255}},
                    KnownColor{"GreenPlus120IsBlue", {120, 1, 1}, {0, 255, 0}, {0, 0, 255}},
                    KnownColor{"BluePlus120IsRed", {120, 1, 1}, {0, 0, 255}, {255, 0, 0}},
                    KnownColor{"RedPlus180IsCyan", {180, 1, 1}, {255, 0, 0}, {0, 255, 255}},
                    KnownColor{"RedMinus180IsCyan", {-180, 1, 1}, {255, 0, 0}, {0, 255, 255}},
                    KnownColor{"RedPlus60IsYellow", {60, 1, 1}, {255, 0, 0}, {255, 255, 0}},
                    KnownColor{"RedPlus15", {15, 1, 1}, {255, 0, 0}, {255, 64, 0}},
                    KnownColor{"MagentaPlus60WrapsToRed", {60, 1, 1}, {255, 0, 255}, {255, 0, 0}},
                    KnownColor{"HueWrapsPastOneTurn", {480, 1, 1}, {255, 0, 0}, {0, 255, 0}},
                    KnownColor{"HueWrapsBelowMinusOneTurn", {-600, 1, 1}, {255, 0, 0}, {0, 255, 0}},
                    KnownColor{"WholeTurnChangesNothing", {360, 1, 1}, {200, 100, 40}, {200, 100, 40}},
                    KnownColor{"GreyIgnoresHueAndSaturation", {90, 3, 1}, {128, 128, 128}, {128, 128, 128}},
                    KnownColor{"GreyTakesBrightness", {0, 1, 0.5}, {128, 128, 128}, {64, 64, 64}},
                    KnownColor{"WhiteTakesBrightness", {45, 2, 0.25}, {255, 255, 255}, {64, 64, 64}},
                    KnownColor{"BrightnessZeroIsBlack", {0, 1, 0}, {200, 100, 40}, {0, 0, 0}},
                    KnownColor{"BrightnessHalves", {0, 1, 0.5}, {200, 100, 40}, {100, 50, 20}},
                    KnownColor{"BrightnessFourClampsValue", {0, 1, 4}, {100, 75, 0}, {255, 191, 0}},
                    KnownColor{"BrightnessFourOnWhiteStaysWhite", {0, 1, 4}, {255, 255, 255}, {255, 255, 255}},
                    KnownColor{"SaturationZeroIsGreyOfValue", {0, 0, 1}, {200, 100, 40}, {200, 200, 200}},
                    KnownColor{"SaturationFourClampsToFull", {0, 4, 1}, {200, 100, 40}, {200, 75, 0}},
                    KnownColor{"BlackStaysBlack", {77, 4, 4}, {0, 0, 0}, {0, 0, 0}}),
    [](const testing::TestParamInfo<KnownColor>& param) { return std::string(param.param.name); });

// Every colour of the cube, as interleaved R, G, B.
std::vector<std::uint8_t> AllColors() {
  std::vector<std::uint8_t> rgb;
  rgb.reserve((std::size_t{1} << 24) * 3);
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b) rgb.insert(rgb.end(), {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
  return rgb;
}

TEST(ColorTransform, NeutralValuesReproduceEveryColour) {
  const std::vector<std::uint8_t> original = AllColors();
  std::vector<std::uint8_t> rgb = original;
  ColorTransform neutral({0.0, 1.0, 1.0});
  EXPECT_TRUE(neutral.IsIdentity());
  neutral.Apply(rgb, 3);
  EXPECT_EQ(rgb, original);
  // Map is tried on every 997th colour. 997 shares no factor with 256, so blue runs through all
  // its values, and the 3 keeps i at the start of a pixel.
  for (std::size_t i = 0; i < original.size(); i += 3 * 997) {
    const Rgb8 color{original[i], original[i + 1], original[i + 2]};
    ASSERT_EQ(neutral.Map(color), color);
  }
}

// A third of a turn moves each channel's value to the next channel, exactly, for every
// colour: the whole arithmetic runs (sectors, chroma, value) and must come back to integers.
TEST(ColorTransform, ThirdTurnsPermuteChannelsOfEveryColour) {
  const std::vector<std::uint8_t> original = AllColors();
  for (const double hue : {120.0, -240.0, -120.0}) {
    std::vector<std::uint8_t> rgb = original;
    ColorTransform(ToneValues{hue, 1.0, 1.0}).Apply(rgb, 3);
    // A turn of -240 is the same as one of 120: (200, 100, 40) becomes (40, 200, 100). A turn of
    // -120 goes the other way and gives (100, 40, 200).
    const bool forward = hue == 120.0 || hue == -240.0;
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
      const std::uint8_t r = original[i], g = original[i + 1], b = original[i + 2];
      const Rgb8 expected = forward ? Rgb8{b, r, g} : Rgb8{g, b, r};
      // The right side of && runs only on a mismatch, so all of them are counted but just the
      // first four reported; a broken loop could otherwise print millions of lines.
      if (Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]} != expected && ++mismatches < 5)
        ADD_FAILURE() << "hue " << hue << " on " << int(r) << "," << int(g) << "," << int(b);
    }
    EXPECT_EQ(mismatches, 0u) << "hue " << hue;
  }
}

// The ways to recolour pixels in place: ColorTransform::Apply, and each set of loops the
// processor can run (Apply runs one of them).
struct PixelLoop {
  std::string name;
  std::function<void(const ToneValues&, std::span<std::uint8_t>, int channels)> apply;
};

std::vector<PixelLoop> PixelLoops() {
  std::vector<PixelLoop> loops{{"Apply", [](const ToneValues& tone, std::span<std::uint8_t> samples, int channels) {
                                  ColorTransform(tone).Apply(samples, channels);
                                }}};
  const auto add = [&](const char* name, const detail::ColorLoops& set) {
    // The lambda outlives the call of add and holds a reference to the loop set itself, not a
    // copy, so a set passed here must live as long as the list.
    loops.push_back({name, [&set](const ToneValues& tone, std::span<std::uint8_t> samples, int channels) {
                       // Goes round ColorTransform and fills the kernel by hand: the hue through
                       // HueShift, the two factors cut to float, and 255 as the top of the 8-bit
                       // range. Channel counts other than 3 are taken as RGBA, so grey layouts
                       // cannot go through these entries.
                       const detail::Kernel k{detail::HueShift(tone.hue), static_cast<float>(tone.saturation),
                                              static_cast<float>(tone.brightness), 255.0f};
                       (channels == 3 ? set.rgb : set.rgba)(k, samples.data(),
                                                            samples.size() / static_cast<std::size_t>(channels));
                     }});
  };
  add("portable", detail::kPortableLoops);
#if defined(__x86_64__)
  // Asked at run time, since a processor without these instructions would stop the test with an
  // illegal instruction.
  if (imaging::HasAvx2()) add("AVX2", detail::kAvx2Loops);
  if (imaging::HasAvx512()) add("AVX-512", detail::kAvx512Loops);
#endif
  return loops;
}

// The pixel loops and the single-colour path (palettes) agree on every colour, at settings
// across the sliders' ranges: the ends, next to neutral, one value at a time, typical.
struct NamedTone {
  const char* name;
  ToneValues tone;
};

void PrintTo(const NamedTone& t, std::ostream* os) { *os << t.name; }

class EveryColour : public testing::TestWithParam<NamedTone> {};

TEST_P(EveryColour, PixelLoopsAgreeWithSingleColours) {
  const ToneValues tone = GetParam().tone;
  const std::vector<std::uint8_t> original = AllColors();
  const ColorTransform transform(tone);
  std::vector<std::uint8_t> expected(original.size());
  for (std::size_t i = 0; i < original.size(); i += 3) {
    const Rgb8 mapped = transform.Map({original[i], original[i + 1], original[i + 2]});
    expected[i] = mapped.r, expected[i + 1] = mapped.g, expected[i + 2] = mapped.b;
  }
  for (const PixelLoop& loop : PixelLoops()) {
    std::vector<std::uint8_t> rgb = original;
    loop.apply(tone, rgb, 3);
    if (rgb == expected) continue;
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
      if (!std::equal(&rgb[i], &rgb[i] + 3, &expected[i]) && ++mismatches < 5)
        ADD_FAILURE() << loop.name << " on " << int(original[i]) << "," << int(original[i + 1]) << ","
                      << int(original[i + 2]);
    ADD_FAILURE() << loop.name << ": " << mismatches << " colours differ";
  }
}

// Hues of 180, -180 and -359.999 sit at the edges of a turn. 1.0000001 and 0.9999999 still differ
// from 1 once rounded to float, so they are as good as neutral without being it. -0.0 equals 0 but
// carries a sign, which float code can pass on to its results.
INSTANTIATE_TEST_SUITE_P(
    Tones, EveryColour,
    testing::Values(NamedTone{"Typical", {-30, 1.2, 0.9}}, NamedTone{"Mixed", {37, 1.3, 0.8}},
                    NamedTone{"MixedBackwards", {-151.5, 0.45, 2.7}}, NamedTone{"HalfTurn", {180, 1, 1}},
                    NamedTone{"HalfTurnBackAtMost", {-180, 4, 4}}, NamedTone{"NearHalfTurnAtLeast", {179.99, 0, 0}},
                    NamedTone{"HueJustUp", {0.01, 1, 1}}, NamedTone{"HueJustDown", {-0.01, 1, 1}},
                    NamedTone{"BrightnessJustUp", {0, 1, 1.0000001}},
                    NamedTone{"SaturationJustDown", {0, 0.9999999, 1}}, NamedTone{"SaturationZero", {0, 0, 1}},
                    NamedTone{"SaturationFour", {0, 4, 1}}, NamedTone{"BrightnessZero", {0, 1, 0}},
                    NamedTone{"BrightnessFour", {0, 1, 4}}, NamedTone{"QuarterTurnDull", {90.5, 0.1, 3.9}},
                    NamedTone{"NearWholeTurnBack", {-359.999, 2, 0.25}},
                    NamedTone{"NegativeZeroFactors", {45, -0.0, -0.0}}),
    [](const testing::TestParamInfo<NamedTone>& param) { return std::string(param.param.name); });

// And at many more settings, each on a spread of colours of its own.
TEST(ColorTransform, PixelLoopsAgreeWithSingleColoursAtRandomSettings) {
  const std::vector<PixelLoop> loops = PixelLoops();
  std::mt19937 random(2027);
  std::uniform_real_distribution<double> hue(-360.0, 360.0), factor(0.0, 4.0);
  for (int run = 0; run < 1000; ++run) {
    // Values in braces are evaluated from left to right, so hue, saturation and brightness are
    // drawn in that order; as function arguments their order would be open.
    const ToneValues tone{hue(random), factor(random), factor(random)};
    std::vector<std::uint8_t> original(3 * 4096);
    for (std::uint8_t& sample : original) sample = static_cast<std::uint8_t>(random());
    const ColorTransform transform(tone);
    for (const PixelLoop& loop : loops) {
      std::vector<std::uint8_t> rgb = original;
      loop.apply(tone, rgb, 3);
      for (std::size_t i = 0; i < rgb.size(); i += 3)
        ASSERT_EQ((Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]}),
                  transform.Map({original[i], original[i + 1], original[i + 2]}))
            << loop.name << ": hue " << tone.hue << " saturation " << tone.saturation << " brightness "
            << tone.brightness << " on " << int(original[i]) << "," << int(original[i + 1]) << ","
            << int(original[i + 2]);
    }
  }
}

// Runs of every length up to a few vectors' worth, RGB and RGBA: the last pixels are recoloured
// like the others, alpha stays, and the bytes after the run are not touched.
TEST(ColorTransform, PixelLoopsHandleEveryRunLength) {
  const ToneValues tone{-75, 1.7, 1.1};
  const ColorTransform transform(tone);
  std::uint32_t seed = 12345;
  // A linear congruential generator, with the wrap-around of unsigned arithmetic as its modulus.
  // Its low bits repeat after a few steps, so the byte is taken from bits 23 to 30.
  const auto next = [&] { return static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 23); };
  for (const PixelLoop& loop : PixelLoops())
    for (const int channels : {3, 4})
      for (std::size_t pixels = 0; pixels <= 200; ++pixels) {
        // The 70 pixels beyond the run, at least 210 bytes, are there to show a loop that writes
        // past its end. At 0 pixels the whole buffer has to stay as it was.
        std::vector<std::uint8_t> original((pixels + 70) * static_cast<std::size_t>(channels));
        for (std::uint8_t& sample : original) sample = next();
        std::vector<std::uint8_t> samples = original;
        const std::size_t used = pixels * static_cast<std::size_t>(channels);
        loop.apply(tone, std::span<std::uint8_t>(samples.data(), used), channels);
        for (std::size_t at = 0; at < used; at += static_cast<std::size_t>(channels)) {
          const Rgb8 want = transform.Map({original[at], original[at + 1], original[at + 2]});
          ASSERT_EQ((Rgb8{samples[at], samples[at + 1], samples[at + 2]}), want)
              << loop.name << ", " << pixels << " pixels, at " << at;
          if (channels == 4) {
            ASSERT_EQ(samples[at + 3], original[at + 3]) << loop.name << ", " << pixels << " pixels, at " << at;
          }
        }
        ASSERT_TRUE(std::equal(samples.begin() + static_cast<std::ptrdiff_t>(used), samples.end(),
                               original.begin() + static_cast<std::ptrdiff_t>(used)))
            << loop.name << ", " << pixels << " pixels of " << channels << " channels";
      }
}

// The textbook HSV round trip in double precision, written independently of the component.
Rgb8 ReferenceMap(Rgb8 in, const ToneValues& tone) {
  const double r = in.r / 255.0, g = in.g / 255.0, b = in.b / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
  double h = 0;
  if (delta > 0) {
    // Red is asked first, so ties are settled in its favour. Magenta gives -1 + 6 = 5, hence 300
    // degrees; without the 6 it would be -60.
    if (max == r)
      h = 60 * std::fmod((g - b) / delta + 6, 6);
    else if (max == g)
      h = 60 * ((b - r) / delta + 2);
    else
      h = 60 * ((r - g) / delta + 4);
  }
  double s = max > 0 ? delta / max : 0, v = max;
  // fmod keeps the sign of its first operand, so one pass is not enough: red turned by -120 gives
  // -120, and adding 360 makes 240. The outer fmod brings sums of 360 and more back below 360,
  // which the switch relies on.
  h = std::fmod(std::fmod(h + tone.hue, 360) + 360, 360);
  s = std::min(1.0, s * tone.saturation);
  v = std::min(1.0, v * tone.brightness);
  // c is the spread between the highest and lowest channel, x the middle one's share of it, and m
  // the lowest, added to all three. With saturation 0.4, (200, 100, 40) has hue 22.5 and
  // saturation 0.8 cut to 0.32; in 255ths c is 64, x 24 and m 136, and the result is (200, 160,
  // 136).
  const double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2) - 1)), m = v - c;
  double rr, gg, bb;
  switch (static_cast<int>(h / 60)) {
    case 0:
      rr = c, gg = x, bb = 0;
      break;
    case 1:
      rr = x, gg = c, bb = 0;
      break;
    case 2:
      rr = 0, gg = c, bb = x;
      break;
    case 3:
      rr = 0, gg = x, bb = c;
      break;
    case 4:
      rr = x, gg = 0, bb = c;
      break;
    default:
      rr = c, gg = 0, bb = x;
      break;
  }
  const auto to8 = [](double value) { return static_cast<std::uint8_t>(std::lround(value * 255)); };
  return {to8(rr + m), to8(gg + m), to8(bb + m)};
}

// Within one level of the reference everywhere (single precision may round a tie the other way).
TEST(ColorTransform, FollowsTheHsvModelOnADenseSample) {
  const ToneValues tones[] = {{-30, 1, 1}, {73, 1, 1},       {0, 0.4, 1},     {0, 2.5, 1},  {0, 1, 0.6},
                              {0, 1, 1.7}, {-170, 3.2, 0.3}, {150, 0.1, 3.9}, {12.5, 4, 4}, {-91, 0, 2}};
  for (const ToneValues& tone : tones) {
    const ColorTransform transform(tone);
    int worst = 0;
    for (int r = 0; r < 256; r += 5)
      for (int g = 0; g < 256; g += 3)
        for (int b = 0; b < 256; b += 7) {
          const Rgb8 in{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
          const Rgb8 got = transform.Map(in), want = ReferenceMap(in, tone);
          worst = std::max({worst, std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
        }
    EXPECT_LE(worst, 1) << "hue " << tone.hue << " saturation " << tone.saturation << " brightness " << tone.brightness;
  }
}

TEST(ColorTransform, AlphaIsLeftAsItIs) {
  // A red, a blue and a dark pixel with alpha 17, 255 and 0. The one with alpha 0 is recoloured
  // like the others, (10, 20, 30) to (30, 10, 20).
  std::vector<std::uint8_t> rgba{255, 0, 0, 17, 0, 0, 255, 255, 10, 20, 30, 0};
  ColorTransform({120, 1, 1}).Apply(rgba, 4);
  EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0, 255, 0, 17, 255, 0, 0, 255, 30, 10, 20, 0}));

  // Two channels mean grey and alpha. Hue and saturation have nothing to act on, so only the
  // halving shows: 100 to 50 and 200 to 100.
  std::vector<std::uint8_t> greyAlpha{100, 7, 200, 250};
  ColorTransform({120, 3, 0.5}).Apply(greyAlpha, 2);
  EXPECT_EQ(greyAlpha, (std::vector<std::uint8_t>{50, 7, 100, 250}));
}

TEST(ColorTransform, GreyPixelsTakeOnlyBrightness) {
  std::vector<std::uint8_t> grey{0, 1, 100, 127, 200, 255};
  ColorTransform({140, 0, 1}).Apply(grey, 1);
  EXPECT_EQ(grey, (std::vector<std::uint8_t>{0, 1, 100, 127, 200, 255}));
  // Halves round up, 1.5 to 2 and 190.5 to 191, and 300 stops at 255. The buffer carries on from
  // one step to the next, so the order of the three matters.
  ColorTransform({0, 1, 1.5}).Apply(grey, 1);
  EXPECT_EQ(grey, (std::vector<std::uint8_t>{0, 2, 150, 191, 255, 255}));
  ColorTransform({0, 1, 0}).Apply(grey, 1);
  // Round brackets make six zeros; braces would make the two elements 6 and 0.
  EXPECT_EQ(grey, (std::vector<std::uint8_t>(6, 0)));
}

TEST(ColorTransform, SixteenBitSamplesKeepTheirPrecision) {
  // Values such as 40000 and 20000 would not come back exactly if they went through 8 bits.
  std::vector<std::uint16_t> rgba{65535, 0, 0, 1234, 40000, 20000, 10000, 65535};
  ColorTransform({120, 1, 1}).Apply(rgba, 4);
  EXPECT_EQ(rgba, (std::vector<std::uint16_t>{0, 65535, 0, 1234, 10000, 40000, 20000, 65535}));

  // Doubling 40000 gives 80000, past the top, so it stops at 65535; 257 becomes 514 exactly.
  std::vector<std::uint16_t> rgb{40000, 30000, 1, 257, 257, 257};
  ColorTransform({0, 1, 2}).Apply(rgb, 3);
  EXPECT_EQ(rgb[0], 65535);  // clamped
  EXPECT_EQ(rgb[3], 514);
  EXPECT_EQ(rgb[4], 514);

  std::vector<std::uint16_t> grey{1000, 65535, 33000, 9};
  ColorTransform({60, 2, 0.5}).Apply(grey, 2);
  EXPECT_EQ(grey, (std::vector<std::uint16_t>{500, 65535, 16500, 9}));
}

TEST(ColorTransform, NeutralMeansExactlyTheNeutralValues) {
  EXPECT_TRUE(IsNeutral({0.0, 1.0, 1.0}));
  // IsNeutral compares the numbers as they are, so a whole turn is not neutral by it.
  // ColorTransform goes by the effect: a hue of -360 changes nothing and counts as identity.
  EXPECT_FALSE(IsNeutral({360.0, 1.0, 1.0}));
  EXPECT_FALSE(IsNeutral({0.0, 1.0000001, 1.0}));
  EXPECT_FALSE(IsNeutral({0.0, 1.0, 0.99}));
  EXPECT_TRUE(ColorTransform({-360.0, 1.0, 1.0}).IsIdentity());
  EXPECT_FALSE(ColorTransform({0.5, 1.0, 1.0}).IsIdentity());
}

}  // namespace
}  // namespace colorizer
