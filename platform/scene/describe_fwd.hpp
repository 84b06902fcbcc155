#pragma once
// What a behaviour header needs: the base class, weak references, sequences and the builder its
// describe() takes. The builder is defined in registry.hpp, which only the behaviour's .cpp
// includes, so headers stay free of the JSON library and the registry's machinery.
#include "platform/scene/behaviour.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/sequence.hpp"

namespace bw {
class Object;
template <typename T>
struct TypeBuilder;
}  // namespace bw
