#pragma once
#include <string>

#include "platform/scene/ref.hpp"

namespace bw {

class Object;
class Behaviour;

// The other side of a trigger or collision contact, valid for the duration of the call.
struct Contact {
  Object* object = nullptr;       // the other collider's object
  Behaviour* collider = nullptr;  // the other collider component
  Behaviour* body = nullptr;      // the physics body the other collider is attached to, if any
  const std::string& tag() const;
  Object* root() const;  // the other collider's root object
  bool compare_tag(const std::string& t) const { return tag() == t; }
};

}  // namespace bw
