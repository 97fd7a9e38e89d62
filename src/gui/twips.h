#pragma once
// Forms keep geometry in twips; widgets need pixels. As on Windows, a screen has a whole
// number of twips per pixel (1440 / its logical DPI: 15 at 96 DPI), and every conversion of
// the toolkit uses that one number, so that the model and the widgets agree to the pixel.

#include <QRect>

namespace gui {

// Twips per pixel of the primary screen (15 when there is none).
int TwipsPerPixel();
int TwipsPerPixelForDpi(double dpi);

int TwipsToPixels(int twips, int twipsPerPixel);
int PixelsToTwips(int pixels, int twipsPerPixel);

// A twips rectangle (left, top, width, height) as a widget geometry.
QRect TwipsToRect(int left, int top, int width, int height, int twipsPerPixel);

}  // namespace gui
