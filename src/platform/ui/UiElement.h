#pragma once
// Screen-space UI: a canvas scales from its reference resolution; every
// element has a rect (anchors, pivot, size, position) relative to its parent's
// rect, and draws in hierarchy order.
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectLayout.h"
