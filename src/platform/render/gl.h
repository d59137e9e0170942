// Owners of OpenGL objects. They need the window's context, from first to last.
#pragma once

#include <GLES3/gl3.h>

#include <span>
#include <string_view>
#include <utility>

#include "platform/core/math.h"
#include "platform/io/png.h"

namespace Norvane::Engine::Gl {

template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Object {
public:
    Object() { Generate(1, &_name); }
    Object(const Object&) = delete;
    ~Object() { Delete(1, &_name); }
    operator GLuint() const { return _name; }

private:
    GLuint _name = 0;
};

using Buffer = Object<glGenBuffers, glDeleteBuffers>;
using Texture = Object<glGenTextures, glDeleteTextures>;
using VertexArray = Object<glGenVertexArrays, glDeleteVertexArrays>;
using Framebuffer = Object<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Object<glGenRenderbuffers, glDeleteRenderbuffers>;

class Program {
public:
    /// The sources lack their version line. Throws `GraphicsError`.
    Program(std::string_view vertexSource, std::string_view fragmentSource);
    Program(const Program&) = delete;
    ~Program() { glDeleteProgram(_name); }

    void Use() const { glUseProgram(_name); }
    void Set(const char* uniform, const Mat4& value) const;
    void Set(const char* uniform, Vec3 value) const;
    void Set(const char* uniform, float value) const;

private:
    GLuint _name;
};

template <class T>
void Upload(GLenum target, const Buffer& buffer, const std::vector<T>& items, GLenum usage = GL_STREAM_DRAW) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), usage);
}

/// An offset into the bound buffer, in the form that GL takes.
inline const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL takes offsets as pointers
}

/// Floats, or bytes that read as 0 to 1, from the bound array buffer.
void Attribute(GLuint location, int count, GLenum type, std::size_t stride, std::size_t offset);

/// Binds the texture, gives it storage, and has it sampled linearly.
void Allocate(const Texture& texture, GLenum format, glm::ivec2 size, bool repeats = false);

/// A picture to draw into: first with depth and multisampling, then, once resolved, flat.
class Target {
public:
    explicit Target(glm::ivec2 size);

    glm::ivec2 Size() const { return _size; }
    void BindMultisampled() const;
    void Resolve() const;
    void BindResolved() const;
    const Texture& Picture() const { return _picture; }
    /// The resolved pixels, as they are: premultiplied where they are not opaque.
    Bitmap Read() const;
    /// Copies the resolved picture to the window, with its bottom left corner there.
    void Present(glm::ivec2 corner) const;

private:
    glm::ivec2 _size;
    Renderbuffer _color, _depth;
    Texture _picture;
    Framebuffer _multisampled, _resolved;
};

}  // namespace Norvane::Engine::Gl
