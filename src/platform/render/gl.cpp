/*
 * Builds shader programs, describes vertex attributes, allocates textures and runs the picture
 * that is drawn off screen. A `Target` takes its drawing in a multisampled framebuffer; `Resolve`
 * then averages the samples into a plain texture. `Read`, `Present` and `Picture` see only that
 * texture, so `Resolve` has to come between the multisampled drawing and them. A program that does
 * not link and a framebuffer that is not complete end in a `GraphicsError`.
 */
#include "platform/render/gl.h"

#include "platform/render/window.h"

namespace Norvane::Engine::Gl {
namespace {

constexpr int kSamples = 4;

// Checks the framebuffer that is bound, so it has to be called before another one is.
void RequireComplete(glm::ivec2 size) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw GraphicsError(fmt::format("The graphics driver cannot draw a picture of {}x{}", size.x, size.y));
    }
}

}  // namespace

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) : _name(glCreateProgram()) {
    std::array<char, 1024> log{};
    // No compile status is asked for: a shader that failed makes the link fail. The log keeps the
    // first message that is not empty, from the vertex shader, then the fragment shader, then the
    // link.
    for (const auto& [kind, body] : {std::pair(GL_VERTEX_SHADER, vertexSource), {GL_FRAGMENT_SHADER, fragmentSource}}) {
        const std::string source = fmt::format("#version 300 es\nprecision highp float;\n{}", body);
        const char* text = source.c_str();
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        if (!log[0]) glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        glAttachShader(_name, shader);
        // Only marks the shader, which GL frees once the program it is attached to is gone.
        glDeleteShader(shader);
    }
    glLinkProgram(_name);
    GLint linked = GL_FALSE;
    glGetProgramiv(_name, GL_LINK_STATUS, &linked);
    if (linked) return;
    if (!log[0]) glGetProgramInfoLog(_name, log.size(), nullptr, log.data());
    // The destructor does not run for an object whose constructor throws, so the program is
    // deleted here.
    glDeleteProgram(_name);
    throw GraphicsError(fmt::format("The graphics driver refused a shader: {}", log.data()));
}

void Program::Set(const char* uniform, const Mat4& value) const {
    // The value goes to the program in use, so `Use` comes first. A name that the program lacks
    // gives location -1, which GL ignores.
    glUniformMatrix4fv(glGetUniformLocation(_name, uniform), 1, GL_FALSE, &value[0][0]);
}

void Program::Set(const char* uniform, Vec3 value) const {
    glUniform3f(glGetUniformLocation(_name, uniform), value.x, value.y, value.z);
}

void Program::Set(const char* uniform, float value) const {
    glUniform1f(glGetUniformLocation(_name, uniform), value);
}

void Attribute(GLuint location, int count, GLenum type, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // Types other than float are normalized, so a byte of 255 reads as 1. The pointer refers to
    // the array buffer bound at this moment.
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, static_cast<GLsizei>(stride), Offset(offset));
}

void Allocate(const Texture& texture, GLenum format, glm::ivec2 size, bool repeats) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
    // GL's default for shrinking picks between mipmaps, and there is one level only; for
    // enlarging, linear is already the default.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

Target::Target(glm::ivec2 size) : _size(size) {
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
    const auto attach = [&](const Renderbuffer& buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(_color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(_depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    RequireComplete(size);

    Allocate(_picture, GL_RGBA8, size);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolved);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _picture, 0);
    RequireComplete(size);
}

void Target::BindMultisampled() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampled);
    glViewport(0, 0, _size.x, _size.y);
}

void Target::Resolve() const {
    BindResolved();
    // `BindResolved` binds for both reading and drawing, so the source is set after it. Drawing
    // that follows lands on the flat picture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled);
    // A multisampled source allows no scaling and no change of format, hence equal rectangles here
    // and `GL_RGBA8` for both pictures.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Target::BindResolved() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _resolved);
    glViewport(0, 0, _size.x, _size.y);
}

Bitmap Target::Read() const {
    const std::ptrdiff_t stride = _size.x * 4;
    std::vector<std::uint8_t> bottomUp(stride * _size.y);
    BindResolved();
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    Bitmap bitmap{_size.x, _size.y, {}};
    // GL gives the bottom row first and the bitmap starts at the top, so rows are copied from the
    // end. At 2x3 the stride is 8, and bytes 16 to 23 go first, then 8 to 15, then 0 to 7.
    for (auto end = bottomUp.end(); end != bottomUp.begin(); end -= stride) {
        bitmap.pixels.insert(bitmap.pixels.end(), end - stride, end);
    }
    return bitmap;
}

void Target::Present(glm::ivec2 corner) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.18f, 0.165f, 0.29f, 1);
    // Clears the whole window, so that what the picture does not cover gets this color.
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolved);
    const glm::ivec2 end = corner + _size;
    glBlitFramebuffer(0, 0, _size.x, _size.y, corner.x, corner.y, end.x, end.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace Norvane::Engine::Gl
