/*
 * Declares these types without their definitions, enough for pointers and references to them.
 */
#pragma once

namespace bw {

struct Material;
class MaterialLibrary;
class MaterialAsset;
class TextureLibrary;
class MeshRenderer;
class Camera;
class Light;
class RenderSettings;
class RenderRegistry;
class Models;
class TypeRegistry;

}  // namespace bw
