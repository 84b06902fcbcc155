/*
 * Builds shader programs and creates and deletes the GL objects that the owning handles hold; a GL
 * context must be current for all of it. A build goes from program through build_program to
 * compile, and a failure travels back as 0 with its message in why.
 */
#include "platform/window/gl.hpp"

#include <cstdlib>

#include "platform/core/log.hpp"

namespace bw::gl {
namespace {

// Returns 0 on failure with the shader already deleted, so the caller cleans up only what it made
// earlier.
GLuint compile(GLenum kind, const char* source, std::string& why) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char text[2048] = {};
    glGetShaderInfoLog(s, sizeof text, nullptr, text);
    why = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint build_program(const char* vertex_source, const char* fragment_source, std::string& why) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, why);
  if (vs == 0) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, why);
  if (fs == 0) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // The shaders are still attached, so GL only marks them for deletion and frees them along with
  // the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char text[2048] = {};
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    why = std::string("link: ") + text;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Does not return on failure, so callers need no check for 0.
GLuint program(const char* name, const char* vertex_source, const char* fragment_source) {
  std::string why;
  GLuint p = build_program(vertex_source, fragment_source, why);
  if (p == 0) {
    log_error("the ", name, " shader does not build: ", why);
    std::abort();
  }
  return p;
}

// Epoxy reaches GL through function pointers filled at run time, which cannot be template
// arguments; these plain functions can, and give Handle one signature.
void delete_buffer(GLuint id) { glDeleteBuffers(1, &id); }
void delete_vertex_array(GLuint id) { glDeleteVertexArrays(1, &id); }
void delete_texture(GLuint id) { glDeleteTextures(1, &id); }
void delete_framebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
void delete_renderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
void delete_program(GLuint id) { glDeleteProgram(id); }
void delete_sampler(GLuint id) { glDeleteSamplers(1, &id); }

Buffer make_buffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}

VertexArray make_vertex_array() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}

// This only reserves a name; the texture takes its type when it is first bound.
Texture make_texture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return Texture(id);
}

Sampler make_sampler() {
  GLuint id = 0;
  glGenSamplers(1, &id);
  return Sampler(id);
}

}  // namespace bw::gl
