#pragma once
// Positions and sizes in twips become pixels at 15 twips a pixel.

#include <QRect>

namespace kavelto {

constexpr int TwipsToPixels(int twips) { return twips / 15; }
constexpr int PixelsToTwips(int pixels) { return pixels * 15; }

constexpr QRect TwipsRect(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

}  // namespace kavelto
