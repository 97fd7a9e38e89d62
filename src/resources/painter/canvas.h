#pragma once
// A small RGBA canvas for drawing the program's pictures in code: shapes are tests of a point,
// sampled 4 by 4 times per pixel so that their edges are smooth.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace painter {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

// A point (x, y) in pixel units, (0, 0) the top left corner of the top left pixel.
using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Rgba(double x, double y)>;

Shape Circle(double cx, double cy, double radius);
// A thick line with round ends.
Shape Capsule(double x0, double y0, double x1, double y1, double radius);
// The part of a ring between two angles (degrees, clockwise from three o'clock).
Shape Arc(double cx, double cy, double inner, double outer, double fromDegrees, double toDegrees);
Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);

class Canvas {
 public:
  Canvas(int width, int height, Rgba background = {0, 0, 0, 0});

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  const std::vector<std::uint8_t>& Pixels() const { return m_rgba; }  // R, G, B, A rows

  void Fill(const Shape& shape, Rgba colour);
  void Fill(const Shape& shape, const Paint& paint);
  // Pixel art: one string per row; each character is looked up in `palette` (a character not
  // in it leaves the pixel alone).
  void Draw(const std::vector<std::string_view>& rows, const std::function<const Rgba*(char)>& palette, int left = 0,
            int top = 0);
  Rgba At(int x, int y) const;

 private:
  void Blend(int x, int y, Rgba colour, double coverage);

  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_rgba;
};

// Hue in degrees, saturation and value 0 to 1.
Rgba FromHsv(double hue, double saturation, double value);

}  // namespace painter
