#pragma once
// An orthographic camera; the main camera is the one on the object tagged "MainCamera".
// It looks along +z from its object's position; rotation is not applied.
#include "platform/base/Math.h"
#include "platform/render/Screen.h"
#include "platform/scene/Component.h"

namespace eng {

class Camera : public Component {
 public:
  static void Bind(TypeBuilder<Camera>& type);

  float orthographicSize = 5;  // half the view's height, in world units
  Color background = Color(0.1f, 0.3f, 0.35f, 1);

  float Aspect() const;                          // screen width / height
  Vec3 WorldToViewport(const Vec3& world) const; // (0,0) bottom left .. (1,1) top right; z: depth from the camera
  Vec3 ScreenToWorld(const Vec3& screenPixels) const;  // pixels from the top left; z: depth from the camera
  Vec3 WorldToScreen(const Vec3& world) const;   // pixels from the top left; z: depth from the camera
  float PixelsPerUnit() const;                   // screen pixels per world unit
  // The visible world rectangle: centre and extents (z extent 0).
  Bounds ViewBounds() const;
  static Camera* Main();
};

}  // namespace eng
