/*
 * Tells the type registry which components the presentation has, and which fields and operations
 * of each can be reached by name. Each Add pairs a type name with a lambda, which receives that
 * type's builder and binds strings to member pointers. The helpers only group the types by theme;
 * RegisterPresentationTypes fetches the registry once and passes it through them.
 */
#include "platform/render/PresentationTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/PointerBindings.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"

namespace eng {

namespace {

// Taking the registry as a parameter sets this helper apart from the RegisterRenderTypes()
// declared in RenderTypes.h, which adds the same two type names through the classes' own Bind
// functions.
void RegisterRenderTypes(TypeRegistry& r) {
  r.Add<SpriteRenderer>("SpriteRenderer", [](auto& b) {
    // The chain works because Field hands back the builder. The string and the member pointer are
    // independent: renaming the C++ member leaves the registered name as it was, while changing
    // the string changes what the registry knows the field by.
    b.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("orderInLayer", &SpriteRenderer::orderInLayer)
        .Field("materialColor", &SpriteRenderer::materialColor)
        .Field("textureOffset", &SpriteRenderer::textureOffset)
        .Field("textureScale", &SpriteRenderer::textureScale)
        .Field("tiled", &SpriteRenderer::tiled);
  });
  r.Add<Camera>("Camera", [](auto& b) {
    b.Field("orthographicSize", &Camera::orthographicSize).Field("background", &Camera::background);
  });
}

void RegisterLayoutTypes(TypeRegistry& r) {
  r.Add<RectLayout>("RectLayout", [](auto& b) {
    b.Field("anchorMin", &RectLayout::anchorMin)
        .Field("anchorMax", &RectLayout::anchorMax)
        .Field("pivot", &RectLayout::pivot)
        .Field("size", &RectLayout::size)
        .Field("position", &RectLayout::position);
  });
  r.Add<Canvas>("Canvas", [](auto& b) {
    b.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
  });
  r.Add<CanvasGroup>("CanvasGroup", [](auto& b) {
    b.Field("alpha", &CanvasGroup::alpha).Field("blocksPointer", &CanvasGroup::blocksPointer);
  });
}

void RegisterWidgetTypes(TypeRegistry& r) {
  // "sprite" and "color" are also bound for SpriteRenderer; here they go to the builder of another
  // type and point at UiImage's own members.
  r.Add<UiImage>("UiImage", [](auto& b) {
    b.Field("sprite", &UiImage::sprite)
        .Field("color", &UiImage::color)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("raycastTarget", &UiImage::raycastTarget);
  });
  // The label registers itself, so its fields are not listed here and the local registry reference
  // is not passed on.
  TextLabel::Register();
  r.Add<UiButton>("UiButton", [](auto& b) {
    // onClick is a data member and Click a method, hence Field for the one and Op for the other.
    b.Field("interactable", &UiButton::interactable)
        .Field("onClick", &UiButton::onClick)
        .Field("hoverTint", &UiButton::hoverTint)
        .Field("pressedTint", &UiButton::pressedTint)
        .Field("disabledTint", &UiButton::disabledTint)
        .Op("Click", &UiButton::Click);
  });
  r.Add<PointerBindings>("PointerBindings", [](auto& b) {
    b.Field("onDown", &PointerBindings::onDown)
        .Field("onUp", &PointerBindings::onUp)
        .Field("onEnter", &PointerBindings::onEnter)
        .Field("onExit", &PointerBindings::onExit)
        .Field("onClick", &PointerBindings::onClick);
  });
}

void RegisterAudioTypes(TypeRegistry& r) {
  r.Add<AudioSource>("AudioSource", [](auto& b) {
    // Play and Stop are bound by address, so an overload of either could make that address
    // ambiguous and call for a cast here.
    b.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("music", &AudioSource::music)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("rolloff", &AudioSource::rolloff)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
  });
}

}  // namespace

// A new component needs an Add in one of these helpers, or a new helper called from here.
void RegisterPresentationTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  RegisterRenderTypes(r);
  RegisterLayoutTypes(r);
  RegisterWidgetTypes(r);
  RegisterAudioTypes(r);
}

}  // namespace eng
