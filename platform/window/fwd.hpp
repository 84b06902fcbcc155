/*
 * Forward declares window types so that headers can name them without their definitions.
 */
#pragma once

namespace bw {

class Window;
struct WindowOptions;
class WindowModule;
class Renderer;
class UiPainter;
class Font;
class FontCache;
class SoundOutput;
class InputDevices;
struct MeshData;
struct Picture;

}  // namespace bw
