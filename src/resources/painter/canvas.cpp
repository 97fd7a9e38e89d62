/*
 * Rasterises shapes into a buffer of straight-alpha RGBA bytes. A shape is a closure that answers
 * whether a point lies inside it, and Union and Minus build new closures from others. Fill asks
 * the shape at several points in each pixel, and passes the covered share with the paint's colour
 * to Blend, which mixes it into the buffer. Draw skips that path and writes exact colours. Later
 * fills lie over earlier ones, so the order of calls decides what is visible.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace painter {

namespace {

// Samples along each side of a pixel: 16 in all, so coverage moves in steps of 1/16.
constexpr int kSamples = 4;

double Distance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

}  // namespace

Shape Circle(double cx, double cy, double radius) {
  return [=](double x, double y) { return Distance(x, y, cx, cy) <= radius; };
}

Shape Capsule(double x0, double y0, double x1, double y1, double radius) {
  return [=](double x, double y) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    // t is the place on the segment nearest to the point, clamped so that points past an end
    // measure to that end, which makes the ends round. From (34, 29) to (62, 29), the point (48,
    // 40) gives t = 0.5 and a distance of 11. A segment of zero length becomes a disc.
    const double t = length2 == 0 ? 0 : std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0);
    return Distance(x, y, x0 + t * dx, y0 + t * dy) <= radius;
  };
}

Shape Arc(double cx, double cy, double inner, double outer, double fromDegrees, double toDegrees) {
  return [=](double x, double y) {
    const double d = Distance(x, y, cx, cy);
    if (d < inner || d > outer) return false;
    double angle = std::atan2(y - cy, x - cx) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180. Since y grows downwards, positive angles run clockwise, and the
    // negative half moves up to 180 to 360.
    if (angle < 0) angle += 360;
    double from = std::fmod(fromDegrees + 360, 360), to = std::fmod(toDegrees + 360, 360);
    // When `from` is larger than `to`, the arc passes through 0: 180 to 90 accepts 180 to 360 and
    // 0 to 90, three quarters of the ring.
    return from <= to ? angle >= from && angle <= to : angle >= from || angle <= to;
  };
}

Shape Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) || b(x, y); };
}

Shape Minus(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

Canvas::Canvas(int width, int height, Rgba background)
    : m_width(width), m_height(height), m_rgba(static_cast<std::size_t>(width * height) * 4) {
  for (std::size_t i = 0; i < m_rgba.size(); i += 4) {
    m_rgba[i] = background.r;
    m_rgba[i + 1] = background.g;
    m_rgba[i + 2] = background.b;
    m_rgba[i + 3] = background.a;
  }
}

void Canvas::Fill(const Shape& shape, Rgba colour) {
  Fill(shape, [colour](double, double) { return colour; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875,
          // and each hit adds one.
          covered += shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
        }
      }
      // The paint is asked once, at the pixel's centre, even if the shape covers only a corner. It
      // must therefore give a usable colour for points just outside the shape.
      if (covered > 0) Blend(x, y, paint(x + 0.5, y + 0.5), covered / double(kSamples * kSamples));
    }
  }
}

void Canvas::Draw(const std::vector<std::string_view>& rows, const std::function<const Rgba*(char)>& palette, int left,
                  int top) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      if (const Rgba* colour = palette(rows[row][column])) {
        const int x = left + static_cast<int>(column), y = top + static_cast<int>(row);
        // Art that reaches over the edge is clipped. The pixels inside are replaced, alpha
        // included, without blending, so palette colours stay exact as EncodeBmp4 needs them.
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) continue;
        const std::size_t i = static_cast<std::size_t>(y * m_width + x) * 4;
        m_rgba[i] = colour->r;
        m_rgba[i + 1] = colour->g;
        m_rgba[i + 2] = colour->b;
        m_rgba[i + 3] = colour->a;
      }
    }
  }
}

// There is no range check: x and y must lie inside the canvas.
Rgba Canvas::At(int x, int y) const {
  const std::size_t i = static_cast<std::size_t>(y * m_width + x) * 4;
  return {m_rgba[i], m_rgba[i + 1], m_rgba[i + 2], m_rgba[i + 3]};
}

// Source over destination, straight alpha.
void Canvas::Blend(int x, int y, Rgba colour, double coverage) {
  const std::size_t i = static_cast<std::size_t>(y * m_width + x) * 4;
  const double sa = colour.a / 255.0 * coverage;
  const double da = m_rgba[i + 3] / 255.0;
  // Half-covered opaque white over opaque black gives sa = 0.5 and oa = 1, so each channel becomes
  // 128. Over a transparent pixel the colour stays 255 and only alpha drops to 128, because mix
  // divides by oa. That division is skipped when both sides are fully transparent.
  const double oa = sa + da * (1 - sa);
  const auto mix = [&](std::uint8_t s, std::uint8_t d) {
    return oa == 0 ? std::uint8_t{0} : static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
  };
  m_rgba[i] = mix(colour.r, m_rgba[i]);
  m_rgba[i + 1] = mix(colour.g, m_rgba[i + 1]);
  m_rgba[i + 2] = mix(colour.b, m_rgba[i + 2]);
  m_rgba[i + 3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

Rgba FromHsv(double hue, double saturation, double value) {
  // The double fmod brings negative hues into range: -90 becomes 270, then 4.5, which is sector 4
  // with f = 0.5. At full saturation and value that yields 128, 0, 255.
  hue = std::fmod(std::fmod(hue, 360) + 360, 360) / 60;
  const int sector = static_cast<int>(hue) % 6;
  const double f = hue - std::floor(hue);
  const double p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
  double r = 0, g = 0, b = 0;
  switch (sector) {
    case 0:
      r = value, g = t, b = p;
      break;
    case 1:
      r = q, g = value, b = p;
      break;
    case 2:
      r = p, g = value, b = t;
      break;
    case 3:
      r = p, g = q, b = value;
      break;
    case 4:
      r = t, g = p, b = value;
      break;
    default:
      r = value, g = p, b = q;
      break;
  }
  const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return {byte(r), byte(g), byte(b), 255};
}

}  // namespace painter
