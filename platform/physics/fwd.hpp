/*
 * Forward-declares the physics types so headers can name them without their definitions.
 */
#pragma once

namespace bw {

class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class PlaneCollider;
class MeshCollider;
class Rigidbody;
class PhysicsWorld;
struct RaycastHit;
class TypeRegistry;

}  // namespace bw
