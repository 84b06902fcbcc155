/*
 * Forward declarations that let UI headers name each other's types without including their full
 * definitions.
 */
#pragma once

namespace bw {

struct Rect;
class RectTransform;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class Text;
class SpriteCatalog;
class PointerTarget;
class Selectable;
class Button;
class Slider;
class Toggle;
class InputField;
class UiSystem;

}  // namespace bw
