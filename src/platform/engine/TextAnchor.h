#pragma once
// Where text sits inside its rectangle. Scene files give the number.
namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// 0 left, 1 centre, 2 right; 0 upper, 1 middle, 2 lower.
inline int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }
inline int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace engine
