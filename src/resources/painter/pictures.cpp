#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace painter {

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

// A disc lit from the top left, with a darker rim and a soft shadow, like the classic icons.
void PaintBadge(Canvas& canvas, Rgba light, Rgba dark) {
  canvas.Fill(Circle(17.2, 17.4, 14.4), Rgba{0, 0, 0, 70});
  canvas.Fill(Circle(16, 16, 14.5), dark);
  canvas.Fill(Circle(16, 16, 13.3), [=](double x, double y) {
    const double t = std::clamp((x + y - 6) / 40.0, 0.0, 1.0);
    const auto mix = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return Rgba{mix(light.r, dark.r), mix(light.g, dark.g), mix(light.b, dark.b), 255};
  });
}

}  // namespace

Canvas PaintNoticeIcon(NoticeKind kind) {
  Canvas canvas(32, 32);
  switch (kind) {
    case NoticeKind::Stop:
      PaintBadge(canvas, {255, 90, 70, 255}, {160, 0, 0, 255});
      canvas.Fill(Union(Capsule(10.5, 10.5, 21.5, 21.5, 2.3), Capsule(21.5, 10.5, 10.5, 21.5, 2.3)), kWhite);
      break;
    case NoticeKind::Question:
      PaintBadge(canvas, {110, 170, 255, 255}, {10, 60, 170, 255});
      // The hook from nine o'clock over the top round to six o'clock, then the stem and the dot.
      canvas.Fill(Union(Arc(16, 12.2, 2.6, 6.0, 180, 90), Capsule(16, 15.6, 16, 19.2, 1.7)), kWhite);
      canvas.Fill(Circle(16, 23.6, 2.1), kWhite);
      break;
    case NoticeKind::Information:
      PaintBadge(canvas, {110, 170, 255, 255}, {10, 60, 170, 255});
      canvas.Fill(Circle(16, 9.2, 2.4), kWhite);
      canvas.Fill(Capsule(16, 14, 16, 23.5, 2.3), kWhite);
      break;
  }
  return canvas;
}

Canvas PaintColourBand() {
  // The hue circle from red through every hue back to red, from left to right; from the top row
  // down, saturation rises to full and then brightness falls, so that each slider's effect shows
  // on colours it can change.
  struct Tone {
    double saturation;
    double value;
  };
  constexpr Tone kRows[] = {{0.25, 1.0}, {0.5, 1.0}, {0.75, 1.0}, {1.0, 1.0}, {1.0, 0.75}, {1.0, 0.5}, {1.0, 0.25}};
  constexpr int kWidth = 397;
  Canvas canvas(kWidth, static_cast<int>(std::size(kRows)));
  canvas.Fill([](double, double) { return true; },
              [&](double x, double y) {
                const Tone& tone = kRows[std::min(static_cast<std::size_t>(y), std::size(kRows) - 1)];
                return FromHsv(x * 360.0 / kWidth, tone.saturation, tone.value);
              });
  return canvas;
}

Canvas PaintLogo() {
  Canvas canvas(96, 96);
  canvas.Fill([](double, double) { return true; },
              [](double, double y) {
                const double t = y / 96;
                return Rgba{static_cast<std::uint8_t>(18 + 22 * t), static_cast<std::uint8_t>(28 + 40 * t),
                            static_cast<std::uint8_t>(70 + 60 * t), 255};
              });
  // A colour wheel: every hue round the rim, fading to white at the centre.
  constexpr double cx = 48, cy = 42, radius = 33;
  canvas.Fill(Circle(cx, cy, radius + 2), kWhite);
  canvas.Fill(Circle(cx, cy, radius), [=](double x, double y) {
    const double hue = std::atan2(y - cy, x - cx) * 180 / std::numbers::pi + 90;
    return FromHsv(hue, std::min(1.0, std::hypot(x - cx, y - cy) / radius), 1.0);
  });
  // The T of Tinctoria, dark-edged so that it stands out on every hue.
  const Shape t = Union(Capsule(34, 29, 62, 29, 4), Capsule(48, 29, 48, 58, 4));
  const Shape edge = Union(Capsule(34, 29, 62, 29, 6), Capsule(48, 29, 48, 58, 6));
  canvas.Fill(edge, Rgba{20, 30, 70, 255});
  canvas.Fill(t, kWhite);
  // The colour band under the wheel.
  canvas.Fill([](double x, double y) { return x >= 10 && x <= 86 && y >= 83 && y <= 89; },
              [](double x, double) { return FromHsv((x - 10) / 76 * 360, 1.0, 1.0); });
  return canvas;
}

const std::array<Rgba, 16>& ToolbarPalette() {
  // The 16 colours of the standard VGA palette, in their usual order.
  static const std::array<Rgba, 16> palette{{{0, 0, 0, 255},
                                             {128, 0, 0, 255},
                                             {0, 128, 0, 255},
                                             {128, 128, 0, 255},
                                             {0, 0, 128, 255},
                                             {128, 0, 128, 255},
                                             {0, 128, 128, 255},
                                             {192, 192, 192, 255},
                                             {128, 128, 128, 255},
                                             {255, 0, 0, 255},
                                             {0, 255, 0, 255},
                                             {255, 255, 0, 255},
                                             {0, 0, 255, 255},
                                             {255, 0, 255, 255},
                                             {0, 255, 255, 255},
                                             {255, 255, 255, 255}}};
  return palette;
}

Canvas PaintToolbarButton() {
  // A framed picture (sky, sun and hills) above a band of colours: recolouring an image.
  static const std::vector<std::string_view> rows{
      "77777777777777777777", "70000000000000000007", "70EEEEEEEEEEEEEEEE07", "70EEEEEEEEEEEBBEEE07",
      "70EEEEEEEEEEBBBBEE07", "70EEEEEEEEEEBBBBEE07", "70EEEEEEEEEEEBBEEE07", "70EEEEEEEEEEEEEEEE07",
      "70EEEAAEEEEEEEEEEE07", "70EEAAAAEEEEEE2EEE07", "70EAAAAAAEEEE222EE07", "70AAAAAAAAEE22222E07",
      "70AAAAAAAAA222222207", "70AAAAAAAAAA22222207", "70000000000000000007", "77777777777777777777",
      "7999BBBAAAEEECCCDDD7", "7999BBBAAAEEECCCDDD7", "77777777777777777777", "77777777777777777777"};
  Canvas canvas(20, 20);
  for (std::string_view row : rows) {
    if (row.size() != 20) throw std::logic_error("toolbar art row is not 20 pixels wide");
  }
  canvas.Draw(rows, [](char c) -> const Rgba* {
    const int index = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    return index < 0 ? nullptr : &ToolbarPalette()[static_cast<std::size_t>(index)];
  });
  return canvas;
}

CursorArt PaintLinkCursor() {
  // The pointing hand; the hot spot is the tip of the index finger.
  static const std::vector<std::string_view> rows{
      "     XX",           "    X..X",          "    X..X",          "    X..X",          "    X..X",
      "    X..XXX",        "    X..X..XXX",     "    X..X..X..XX",   "    X..X..X..X.X",  "XXX X..X..X..X..X",
      "X..XX........X..X", "X...X...........X", " X..............X", "  X.............X", "  X.............X",
      "   X............X", "   X...........X",  "    X..........X",  "    X.........X",   "     X........X",
      "     X........X",   "     XXXXXXXXXX"};
  static const Rgba black{0, 0, 0, 255};
  static const Rgba white{255, 255, 255, 255};
  Canvas canvas(32, 32);
  canvas.Draw(rows, [](char c) -> const Rgba* { return c == 'X' ? &black : c == '.' ? &white : nullptr; });
  return {canvas, 5, 0};
}

}  // namespace painter
