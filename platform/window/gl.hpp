#pragma once
#include <epoxy/gl.h>

#include <string>

namespace bw::gl {

// A linked program; 0 with the compiler's message in `why` when it does not build.
GLuint build_program(const char* vertex_source, const char* fragment_source, std::string& why);
// Same, but a shader that does not build is a programming error of ours: log and abort.
GLuint program(const char* name, const char* vertex_source, const char* fragment_source);

// Owns one GL object name; deleting goes through the given function.
template <void (*Delete)(GLuint)>
class Handle {
 public:
  Handle() = default;
  explicit Handle(GLuint id) : id_(id) {}
  ~Handle() { reset(); }
  Handle(Handle&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = o.id_;
      o.id_ = 0;
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset(GLuint id = 0) {
    if (id_ != 0) Delete(id_);
    id_ = id;
  }

 private:
  GLuint id_ = 0;
};

void delete_buffer(GLuint id);
void delete_vertex_array(GLuint id);
void delete_texture(GLuint id);
void delete_framebuffer(GLuint id);
void delete_renderbuffer(GLuint id);
void delete_program(GLuint id);
void delete_sampler(GLuint id);

using Buffer = Handle<delete_buffer>;
using VertexArray = Handle<delete_vertex_array>;
using Texture = Handle<delete_texture>;
using Framebuffer = Handle<delete_framebuffer>;
using Renderbuffer = Handle<delete_renderbuffer>;
using Program = Handle<delete_program>;
using Sampler = Handle<delete_sampler>;

Buffer make_buffer();
VertexArray make_vertex_array();
Texture make_texture();
Sampler make_sampler();

}  // namespace bw::gl
