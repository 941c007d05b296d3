#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <atomic>
#include <cstring>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> nextGeneration{1};

GLenum glFactor(BlendFunc::Factor f) {
  switch (f) {
    case BlendFunc::Factor::Zero: return GL_ZERO;
    case BlendFunc::Factor::One: return GL_ONE;
    case BlendFunc::Factor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFunc::Factor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFunc::Factor::DstColor: return GL_DST_COLOR;
    case BlendFunc::Factor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
  }
  return GL_ONE;
}

GLuint compileStage(GLenum type, const std::string& source, std::string& log) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {};
    glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
    log = buf;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Rows of a GL read (bottom first) turned top first; straight alpha.
Image toImage(std::vector<std::uint8_t> bottomUp, int w, int h, bool opaque) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(bottomUp.size());
  const std::size_t row = std::size_t(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(&img.rgba[std::size_t(y) * row], &bottomUp[std::size_t(h - 1 - y) * row], row);
  if (opaque) {
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  } else {
    unpremultiplyAlpha(img);
  }
  return img;
}

class GlTarget : public RenderTarget {
 public:
  GlTarget(GLuint fbo, GLuint depthStencil, TexturePtr texture, std::shared_ptr<bool> alive)
      : fbo_(fbo), depthStencil_(depthStencil), texture_(std::move(texture)), alive_(std::move(alive)) {}
  ~GlTarget() override {
    if (*alive_) {
      glDeleteFramebuffers(1, &fbo_);
      glDeleteRenderbuffers(1, &depthStencil_);
    }
  }
  int width() const override { return texture_->getPixelsWide(); }
  int height() const override { return texture_->getPixelsHigh(); }
  const TexturePtr& texture() const override { return texture_; }
  GLuint fbo() const { return fbo_; }

 private:
  GLuint fbo_, depthStencil_;
  TexturePtr texture_;
  std::shared_ptr<bool> alive_;
};

}  // namespace

struct GlRenderer::Impl {
  std::uint64_t generation = nextGeneration++;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  GLuint vao = 0, vbo = 0, ibo = 0;
  float projection[16] = {};
  GLuint boundFbo = 0;
  struct ProgramInfo {
    GLint mvp = -1, texture = -1;
    std::unordered_map<std::string, GLint> uniforms;
  };
  std::unordered_map<GLuint, ProgramInfo> programs;

  std::function<void(std::uint32_t)> textureRelease() {
    return [alive = alive](std::uint32_t id) {
      if (*alive) glDeleteTextures(1, &id);
    };
  }

  GLuint textureFor(const Texture& tex) {
    if (tex.backendOwner() == generation && tex.backendHandle()) return tex.backendHandle();
    if (tex.pixels().empty()) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.getPixelsWide(), tex.getPixelsHigh(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, tex.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const_cast<Texture&>(tex).setBackendHandle(id, textureRelease(), generation);
    return id;
  }

  // The linked program, or 0 when it failed to build.
  GLuint programFor(const ShaderProgram& p) {
    if (p.failed()) return 0;
    if (p.backendOwner() == generation && p.backendHandle()) return p.backendHandle();
    std::string log;
    GLuint vs = compileStage(GL_VERTEX_SHADER, p.vertexSource(), log);
    GLuint fs = vs ? compileStage(GL_FRAGMENT_SHADER, p.fragmentSource(), log) : 0;
    GLuint prog = 0;
    if (vs && fs) {
      prog = glCreateProgram();
      glAttachShader(prog, vs);
      glAttachShader(prog, fs);
      glBindAttribLocation(prog, 0, "a_position");
      glBindAttribLocation(prog, 1, "a_texCoord");
      glBindAttribLocation(prog, 2, "a_color");
      glLinkProgram(prog);
      GLint ok = GL_FALSE;
      glGetProgramiv(prog, GL_LINK_STATUS, &ok);
      if (!ok) {
        char buf[1024] = {};
        glGetProgramInfoLog(prog, sizeof buf - 1, nullptr, buf);
        log = buf;
        glDeleteProgram(prog);
        prog = 0;
      }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!prog) {
      engine::log::error("shader program \"" + p.name() + "\" failed to build: " + log);
      const_cast<ShaderProgram&>(p).markFailed();
      return 0;
    }
    ProgramInfo info;
    info.mvp = glGetUniformLocation(prog, "u_mvp");
    info.texture = glGetUniformLocation(prog, "u_texture");
    programs[prog] = info;
    const_cast<ShaderProgram&>(p).setBackendHandle(
        prog,
        [this, alive = alive](std::uint32_t id) {
          if (!*alive) return;
          programs.erase(id);
          glDeleteProgram(id);
        },
        generation);
    return prog;
  }

  void applyUniforms(GLuint prog, const ShaderProgram& p) {
    ProgramInfo& info = programs[prog];
    glUniformMatrix4fv(info.mvp, 1, GL_FALSE, projection);
    glUniform1i(info.texture, 0);
    for (const auto& [name, value] : p.uniforms()) {
      auto it = info.uniforms.find(name);
      if (it == info.uniforms.end()) it = info.uniforms.emplace(name, glGetUniformLocation(prog, name.c_str())).first;
      if (it->second < 0) continue;
      if (const float* f = std::get_if<float>(&value)) glUniform1f(it->second, *f);
      else if (const Vec2* v = std::get_if<Vec2>(&value)) glUniform2f(it->second, v->x, v->y);
      else if (const Color4F* c = std::get_if<Color4F>(&value)) glUniform4f(it->second, c->r, c->g, c->b, c->a);
    }
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is required; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  Impl& m = *r->impl_;
  if (!m.programFor(*ShaderProgram::standard())) {
    error = "the standard shader program does not build";
    return nullptr;
  }
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  r->applyTarget(r->currentView());
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(e) + " while setting up";
    return nullptr;
  }
  return r;
}

GlRenderer::~GlRenderer() {
  flush();
  Impl& m = *impl_;
  for (auto& [prog, info] : m.programs) glDeleteProgram(prog);
  m.programs.clear();
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  glDeleteVertexArrays(1, &m.vao);
  *m.alive = false;
}

std::string GlRenderer::describe() const {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return "OpenGL " + str(GL_VERSION) + " / " + str(GL_RENDERER);
}

void GlRenderer::submit(const DrawState& state, const std::vector<Vertex>& vertices,
                        const std::vector<std::uint16_t>& indices) {
  Impl& m = *impl_;
  const ShaderProgram* program = state.program;
  GLuint prog = m.programFor(*program);
  if (!prog) {
    program = ShaderProgram::standard().get();
    prog = m.programFor(*program);
  }
  GLuint tex = m.textureFor(*state.texture);
  if (!tex) tex = m.textureFor(*Texture::white());
  glUseProgram(prog);
  m.applyUniforms(prog, *program);
  glBindTexture(GL_TEXTURE_2D, tex);
  glBlendFunc(glFactor(state.blend.src), glFactor(state.blend.dst));
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

void GlRenderer::applyTarget(const TargetView& view) {
  Impl& m = *impl_;
  m.boundFbo = view.target ? static_cast<GlTarget*>(view.target)->fbo() : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, m.boundFbo);
  glViewport(0, 0, view.pixelWidth, view.pixelHeight);
  const float w = view.designSize.width > 0 ? view.designSize.width : 1.f;
  const float h = view.designSize.height > 0 ? view.designSize.height : 1.f;
  const float p[16] = {2.f / w, 0, 0, 0, 0, 2.f / h, 0, 0, 0, 0, -1.f, 0, -1.f, -1.f, 0, 1.f};
  std::memcpy(m.projection, p, sizeof p);
}

void GlRenderer::applyScissor(const std::optional<PixelRect>& rect) {
  if (!rect) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect->x, rect->y, rect->width, rect->height);
}

void GlRenderer::applyStencil(const std::vector<StencilLevel>& allLevels) {
  const std::size_t count = std::min<std::size_t>(allLevels.size(), 8);
  if (count == 0) {
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  // What each enclosing level's bit must be for a pixel to show.
  GLuint expected = 0;
  for (std::size_t i = 0; i + 1 < count; ++i)
    if (!allLevels[i].inverted) expected |= 1u << i;
  const GLuint bit = 1u << (count - 1);
  const GLuint outer = bit - 1;
  const StencilLevel& top = allLevels[count - 1];
  if (allLevels.size() > count) {
    // Too deep: the innermost levels draw without clipping of their own.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(expected | (top.inverted ? 0 : bit)), outer | bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    return;
  }
  if (top.phase == StencilPhase::Write) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(bit);
    glStencilFunc(GL_EQUAL, GLint(expected | bit), outer);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  } else {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(expected | (top.inverted ? 0 : bit)), outer | bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  }
}

void GlRenderer::clearStencilLevel(int level) {
  glStencilMask(1u << level);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::clearTarget(Color4F color, bool alsoStencil) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  GLbitfield bits = GL_COLOR_BUFFER_BIT;
  if (alsoStencil) {
    glStencilMask(0xFF);
    glClearStencil(0);
    bits |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(bits);
  // Masks were widened for the clear.
  applyClipping();
}

std::unique_ptr<RenderTarget> GlRenderer::createRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Impl& m = *impl_;
  TexturePtr texture = Texture::forRenderTarget(width, height);
  GLuint tex = 0, fbo = 0, rbo = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  texture->setBackendHandle(tex, m.textureRelease(), m.generation);
  glGenRenderbuffers(1, &rbo);
  glBindRenderbuffer(GL_RENDERBUFFER, rbo);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbo);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  auto target = std::make_unique<GlTarget>(fbo, rbo, std::move(texture), m.alive);
  if (complete) {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m.boundFbo);
  applyClipping();
  if (!complete) {
    engine::log::error("render target " + std::to_string(width) + "x" + std::to_string(height) +
                       " is not complete");
    return nullptr;
  }
  return target;
}

Image GlRenderer::readTarget(RenderTarget& target) {
  flush();
  auto& t = static_cast<GlTarget&>(target);
  std::vector<std::uint8_t> pixels(std::size_t(t.width()) * t.height() * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->boundFbo);
  return toImage(std::move(pixels), t.width(), t.height(), false);
}

Image GlRenderer::readScreen() {
  flush();
  const int w = screenPixelWidth(), h = screenPixelHeight();
  std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->boundFbo);
  return toImage(std::move(pixels), w, h, true);
}

}  // namespace engine
