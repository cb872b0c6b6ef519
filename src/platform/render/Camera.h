#pragma once
// An orthographic camera; the main camera is the one on the object tagged "MainCamera".
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view's height, in world units
  Color background = Color(0.1f, 0.3f, 0.35f, 1);

  float Aspect() const;                          // screen width / height
  Vec3 WorldToViewport(const Vec3& world) const; // (0,0) bottom left .. (1,1) top right
  Vec3 ScreenToWorld(const Vec3& screenPixels) const;  // pixels from the top left
  Vec3 WorldToScreen(const Vec3& world) const;
  static Camera* Main();
};

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);  // set by the backend
};

}  // namespace eng
