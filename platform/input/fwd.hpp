/*
 * Forward declarations for headers that need no more than the names of the input types.
 */
#pragma once

namespace bw {

// The underlying type must match the definition in key.hpp.
enum class Key : unsigned char;
class Input;
class Joystick;
class LookArea;

}  // namespace bw
