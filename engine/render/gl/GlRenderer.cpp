/*
 * Draws batches with OpenGL 3.3: create() sets up the program and buffers, beginBackendFrame()
 * drops what is remembered of the context, and submit() turns a batch into uploads, state changes
 * and one indexed draw. Impl remembers the GL bindings to skip repeated calls, so programs, index
 * buffers and textures are bound through its helpers. Textures and programs get GL objects at
 * first use, stamped with the renderer's generation; release functions that outlive the renderer
 * see a shared flag and leave GL alone. The context must be current on the calling thread
 * throughout.
 */
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Counts from 1, so no renderer gets 0, the owner a texture handle has by default.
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

// Returns 0 on failure, with at most 1023 characters of the driver's message in `log`; on success
// `log` is left as it was.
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
  // Row y of the picture comes from row h - 1 - y of the read: with h = 3, row 0 takes row 2 and
  // row 2 takes row 0.
  const std::size_t row = std::size_t(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(&img.rgba[std::size_t(y) * row], &bottomUp[std::size_t(h - 1 - y) * row], row);
  // An opaque picture needs no division by alpha: at 255, premultiplied and straight colours are
  // the same.
  if (opaque) {
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  } else {
    unpremultiplyAlpha(img);
  }
  return img;
}

// Owns the framebuffer and its depth-stencil buffer, and frees them only while the renderer lives.
// The colour texture is shared: a holder can keep it after the target has gone, and its own
// release function deletes it.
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

// Quads of the shared index buffer: as many as 16-bit indices reach.
constexpr std::size_t kIndexedQuads = 16384;
// Vertices the rings start with; uploadVertices doubles this until a batch fits.
constexpr std::size_t kFirstVertexRoom = 16384;

// Everything one renderer keeps of its context. The release functions given to textures and
// programs hold a bare pointer to this object beside their copy of `alive`, so they must read the
// flag before they touch a member.
struct GlRenderer::Impl {
  std::uint64_t generation = nextGeneration++;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // vbo holds the vertices, slotVbo their texture slots at the same places.
  GLuint vao = 0, vbo = 0, slotVbo = 0, quadIbo = 0, meshIbo = 0;
  float projection[16] = {};
  // Starts at 1 because 0 in ProgramInfo stands for a projection not sent yet.
  std::uint64_t projectionVersion = 1;
  GLuint boundFbo = 0;
  // GL keeps uniform values in the program object across program switches, so each program records
  // which versions it was last sent.
  struct ProgramInfo {
    GLint mvp = -1, texture = -1;
    std::vector<GLint> textures;  // u_textures[i]
    // Locations by name, -1 included, so a uniform the program lacks is looked up just once.
    std::unordered_map<std::string, GLint> uniforms;
    std::uint64_t projectionVersion = 0;  // what was last sent (0: nothing)
    std::uint64_t uniformVersion = 0;
    bool uniformsSent = false;
  };
  std::unordered_map<GLuint, ProgramInfo> programs;

  // The vertex rings: room in vertices, where the next batch goes.
  std::size_t vertexRoom = 0, vertexNext = 0;
  // What is bound now (0 / none: unknown, set again at the next use).
  GLuint currentProgram = 0, currentIbo = 0;
  std::array<GLuint, kMaxBatchTextures> boundTextures{};
  std::size_t activeUnit = 0;
  std::optional<BlendFunc> currentBlend;
  std::optional<bool> slotsEnabled;

  // After glActiveTexture(GL_TEXTURE0).
  void forgetState() {
    currentProgram = currentIbo = 0;
    boundTextures.fill(0);
    // The active unit has no "unknown" value: this 0 must be true already, which is why the caller
    // selects unit 0 first.
    activeUnit = 0;
    currentBlend.reset();
    slotsEnabled.reset();
    // Makes useProgram send the samplers, the projection and the uniforms again.
    for (auto& [prog, info] : programs) info.uniformsSent = false;
  }

  // When the unit holds `id` already, the active unit stays as it was, so this call alone does not
  // say which texture a following upload would hit; bindForUpload names the active unit itself and
  // has no such doubt. As 0 also means unknown, asking for id 0 on an unknown unit sends nothing.
  void bindTexture(std::size_t unit, GLuint id) {
    if (boundTextures[unit] == id) return;
    if (activeUnit != unit) {
      glActiveTexture(GLenum(GL_TEXTURE0 + unit));
      activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    boundTextures[unit] = id;
  }
  // Binds a texture to write to it (on whichever unit is active).
  void bindForUpload(GLuint id) { bindTexture(activeUnit, id); }

  // Slots are read per vertex only for batches of several textures; the
  // others read the constant slot 0.
  void readSlots(bool perVertex) {
    // An empty optional equals neither true nor false, so the first call after forgetState()
    // always reaches GL.
    if (slotsEnabled == perVertex) return;
    if (perVertex) glEnableVertexAttribArray(3);
    else glDisableVertexAttribArray(3);
    slotsEnabled = perVertex;
  }

  // The index buffer binding belongs to the vertex array object, so the remembered value holds
  // only while `vao` stays bound.
  void bindIndices(GLuint ibo) {
    if (ibo == currentIbo) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    currentIbo = ibo;
  }

  // GL unbinds a deleted texture and may give its name to a new one. A stale entry in
  // boundTextures would then make bindTexture skip the bind the new texture needs.
  std::function<void(std::uint32_t)> textureRelease() {
    return [this, alive = alive](std::uint32_t id) {
      if (!*alive) return;
      for (GLuint& bound : boundTextures)
        if (bound == id) bound = 0;
      glDeleteTextures(1, &id);
    };
  }

  // Fresh storage for both rings (the draws in flight keep the old).
  void allocateRings() {
    // The buffer names stay the same, so the attribute pointers set in create() remain valid for
    // the new storage.
    glBindBuffer(GL_ARRAY_BUFFER, slotVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexRoom), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexRoom * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }

  // Unsynchronized mapping does not wait for draws still reading the buffer. That relies on
  // uploadVertices never writing a place twice in the same storage: it moves forward, and takes
  // fresh storage before it starts again at 0. If the mapping fails, the same range is written by
  // glBufferSubData.
  static void writeRing(GLuint buffer, std::size_t offset, std::size_t bytes, const void* data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    void* target = glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (target) {
      std::memcpy(target, data, bytes);
      glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
      glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes), data);
    }
  }

  // Copies a batch's vertices (and their slots, unless null) into the rings;
  // returns the first vertex's place.
  GLint uploadVertices(const Vertex* vertices, const std::uint8_t* slots, std::size_t count) {
    // A batch is never split at the end of the ring. With room for 16384 and the next place at
    // 16000, a batch of 500 gets fresh storage of the same size and starts at 0; a batch of 40000
    // first doubles the room to 65536.
    if (count > vertexRoom || vertexNext + count > vertexRoom) {
      while (vertexRoom < count) vertexRoom = vertexRoom ? vertexRoom * 2 : kFirstVertexRoom;
      allocateRings();
      vertexNext = 0;
    }
    writeRing(vbo, vertexNext * sizeof(Vertex), count * sizeof(Vertex), vertices);
    // One byte per vertex, so the offset is the vertex's place itself. The place moves on even
    // when no slots are written, which keeps both rings in step and lets one base vertex serve
    // both.
    if (slots) writeRing(slotVbo, vertexNext, count, slots);
    const auto first = GLint(vertexNext);
    vertexNext += count;
    return first;
  }

  // Gives the GL name holding the texture's current pixels, or 0 when there are none to upload. A
  // handle of another generation is passed over: the pixels are uploaded anew and setBackendHandle
  // replaces the old handle. Either kind of upload leaves the texture bound on the active unit, so
  // the caller binds its units afterwards.
  GLuint textureFor(const Texture& tex) {
    if (tex.backendOwner() == generation && tex.backendHandle()) {
      const Texture::Changed changed = const_cast<Texture&>(tex).takeChanged();
      if (changed.width > 0) {
        bindForUpload(tex.backendHandle());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Lets GL step through the full picture while it reads only a part. For a 10x5 change at
        // (20, 3) in a texture 100 wide, reading starts at byte (3 * 100 + 20) * 4 = 1280 and each
        // row begins 400 bytes after the last.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, tex.getPixelsWide());
        glTexSubImage2D(GL_TEXTURE_2D, 0, changed.x, changed.y, changed.width, changed.height, GL_RGBA,
                        GL_UNSIGNED_BYTE,
                        tex.pixels().data() + (std::size_t(changed.y) * tex.getPixelsWide() + changed.x) * 4);
        // Back to tightly packed rows, which the full upload below relies on.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      }
      return tex.backendHandle();
    }
    Texture& texture = const_cast<Texture&>(tex);
    if (!texture.ensurePixels()) return 0;
    // The full upload carries earlier writes with it; left in place, they would be sent a second
    // time at the next use.
    texture.takeChanged();
    GLuint id = 0;
    glGenTextures(1, &id);
    bindForUpload(id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.getPixelsWide(), tex.getPixelsHigh(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, tex.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.setBackendHandle(id, textureRelease(), generation);
    // Comes after glTexImage2D, which has copied the pixels by the time it returns; a file's
    // texture may free them here.
    texture.pixelsUploaded();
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
      // Locations take effect at linking, so they are set before it. The numbers are those of the
      // vertex layout in create(), which lets one vertex array object serve every program.
      glBindAttribLocation(prog, 0, "a_position");
      glBindAttribLocation(prog, 1, "a_texCoord");
      glBindAttribLocation(prog, 2, "a_color");
      glBindAttribLocation(prog, 3, "a_slot");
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
    // The linked program keeps what it needs; a shader still attached is only marked and goes when
    // the program does.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!prog) {
      engine::log::error("shader program \"" + p.name() + "\" failed to build: " + log);
      // Later batches with this program return at the top, without another build and another log
      // line each time.
      const_cast<ShaderProgram&>(p).markFailed();
      return 0;
    }
    ProgramInfo info;
    info.mvp = glGetUniformLocation(prog, "u_mvp");
    info.texture = glGetUniformLocation(prog, "u_texture");
    for (std::size_t i = 0; i < kMaxBatchTextures; ++i) {
      const GLint at = glGetUniformLocation(prog, ("u_textures[" + std::to_string(i) + "]").c_str());
      // A program without the array, or with a shorter one, ends the search here.
      if (at < 0) break;
      info.textures.push_back(at);
    }
    programs[prog] = info;
    const_cast<ShaderProgram&>(p).setBackendHandle(
        prog,
        [this, alive = alive](std::uint32_t id) {
          if (!*alive) return;
          // Also keeps the destructor, which deletes every program still in the map, from deleting
          // this name again.
          programs.erase(id);
          // The name may be given to a later program; were it still remembered as current,
          // glUseProgram would be skipped for that one.
          if (currentProgram == id) currentProgram = 0;
          glDeleteProgram(id);
        },
        generation);
    return prog;
  }

  // Makes `prog` current with the projection and the program's uniforms,
  // sending only what changed since it was last used.
  void useProgram(GLuint prog, const ShaderProgram& p) {
    if (prog != currentProgram) {
      glUseProgram(prog);
      currentProgram = prog;
    }
    ProgramInfo& info = programs[prog];
    // u_texture reads unit 0 and u_textures[i] reads unit i, the units submit() binds the batch's
    // textures to. Setting the version to 0 makes the projection follow in the next step, as the
    // current version is never 0.
    if (!info.uniformsSent) {
      if (info.texture >= 0) glUniform1i(info.texture, 0);
      for (std::size_t i = 0; i < info.textures.size(); ++i) glUniform1i(info.textures[i], GLint(i));
      info.projectionVersion = 0;
    }
    if (info.projectionVersion != projectionVersion) {
      glUniformMatrix4fv(info.mvp, 1, GL_FALSE, projection);
      info.projectionVersion = projectionVersion;
    }
    // The version alone is not enough: after forgetState() it can be unchanged while everything
    // has to be sent again.
    if (info.uniformsSent && info.uniformVersion == p.uniformVersion()) return;
    info.uniformsSent = true;
    info.uniformVersion = p.uniformVersion();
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
  // The version comes as ten times the major number plus the minor, so 3.3 is 33 and 4.6 is 46.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is required; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  // From here on, a failed return destroys `r`, whose destructor frees what has been made so far;
  // GL ignores names that are still 0.
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  Impl& m = *r->impl_;
  if (!m.programFor(*ShaderProgram::standard())) {
    error = "the standard shader program does not build";
    return nullptr;
  }
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.slotVbo);
  glGenBuffers(1, &m.quadIbo);
  glGenBuffers(1, &m.meshIbo);
  GLint units = 0;
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
  r->setBatchTextureLimit(std::size_t(std::max(units, 1)));
  glBindVertexArray(m.vao);
  m.vertexRoom = kFirstVertexRoom;
  m.allocateRings();
  glBindBuffer(GL_ARRAY_BUFFER, m.slotVbo);
  glVertexAttribIPointer(3, 1, GL_UNSIGNED_BYTE, 1, nullptr);
  glVertexAttribI4ui(3, 0, 0, 0, 0);
  // glVertexAttribPointer records the buffer bound at the moment of the call, so vbo has to be
  // bound before the three pointers below are set.
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  std::vector<std::uint16_t> quadIndices;
  quadIndices.reserve(kIndexedQuads * 6);
  for (std::size_t q = 0; q < kIndexedQuads; ++q) {
    // Quad q uses vertices 4q to 4q + 3 as two triangles that share an edge: q = 1 gives 4, 5, 6
    // and 6, 5, 7. The last quad, 16383, ends at vertex 65535, the highest a 16-bit index can
    // name.
    const auto b = std::uint16_t(q * 4);
    for (std::uint16_t k : {0, 1, 2, 2, 1, 3}) quadIndices.push_back(std::uint16_t(b + k));
  }
  m.bindIndices(m.quadIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices.size() * sizeof(std::uint16_t)),
               quadIndices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // Normalized: a colour byte of 0 to 255 reaches the shader as 0 to 1.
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

// Flushes while the overrides and the buffers still exist. `alive` turns false only at the end;
// textures, programs and targets destroyed later then make no GL call, and texture names they hold
// last as long as the context.
GlRenderer::~GlRenderer() {
  flush();
  Impl& m = *impl_;
  for (auto& [prog, info] : m.programs) glDeleteProgram(prog);
  m.programs.clear();
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.slotVbo);
  glDeleteBuffers(1, &m.quadIbo);
  glDeleteBuffers(1, &m.meshIbo);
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

// Other code may use the context between frames, so nothing remembered is relied on: bindings,
// blending and uniforms are set again as batches need them. Unit 0 is selected before
// forgetState(), which assumes it.
void GlRenderer::beginBackendFrame() {
  Impl& m = *impl_;
  glActiveTexture(GL_TEXTURE0);
  m.forgetState();
  glBindVertexArray(m.vao);
  // The constant slot is context state, not part of the vertex array object, so binding `vao` does
  // not bring it back.
  glVertexAttribI4ui(3, 0, 0, 0, 0);
  glEnable(GL_BLEND);
}

// Draws one batch. At most kMaxBatchTextures textures may come in, as the local array and the
// units have that many places. Textures are uploaded before any unit is set up, because an upload
// rebinds the active unit.
void GlRenderer::submit(const BatchView& batch) {
  Impl& m = *impl_;
  const bool severalTextures = batch.textureCount > 1;
  const ShaderProgram* program = batch.state.program;
  // A batch of several textures is drawn with the standard program for that count, whatever
  // program its state names.
  if (severalTextures) program = ShaderProgram::standardFor(batch.textureCount).get();
  GLuint prog = m.programFor(*program);
  if (!prog && severalTextures) {
    engine::log::error("renderer: batches keep to one texture from now on");
    setBatchTextureLimit(1);
  }
  // create() gave up unless the standard program was built, so there is one to fall back on.
  if (!prog) {
    program = ShaderProgram::standard().get();
    prog = m.programFor(*program);
  }
  // Every upload first (it binds on the active unit), then the units.
  GLuint textures[kMaxBatchTextures] = {};
  for (std::size_t i = 0; i < batch.textureCount; ++i) {
    textures[i] = m.textureFor(*batch.textures[i]);
    // A texture without pixels to upload is drawn as plain white.
    if (!textures[i]) textures[i] = m.textureFor(*Texture::white());
  }
  m.useProgram(prog, *program);
  for (std::size_t i = 0; i < batch.textureCount; ++i) m.bindTexture(i, textures[i]);
  if (m.currentBlend != batch.state.blend) {
    glBlendFunc(glFactor(batch.state.blend.src), glFactor(batch.state.blend.dst));
    m.currentBlend = batch.state.blend;
  }
  const GLint first = m.uploadVertices(batch.vertices, severalTextures ? batch.slots : nullptr, batch.vertexCount);
  m.readSlots(severalTextures);
  // A batch with its own indices replaces the whole content of meshIbo; one without is made of
  // quads and reads the shared indices, which cover at most 16384 quads, or 98304 indices.
  if (batch.indices) {
    m.bindIndices(m.meshIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indexCount * sizeof(std::uint16_t)), batch.indices,
                 GL_STREAM_DRAW);
  } else {
    m.bindIndices(m.quadIbo);
  }
  // `first` is added to each index after it is read, so the indices stay relative to the batch and
  // fit 16 bits wherever it lies in the ring: index 5 with `first` at 70000 reads vertex 70005.
  glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_SHORT, nullptr, first);
}

void GlRenderer::applyTarget(const TargetView& view) {
  Impl& m = *impl_;
  // Without a target, drawing goes to framebuffer 0, the window's own.
  m.boundFbo = view.target ? static_cast<GlTarget*>(view.target)->fbo() : 0;
  // A target's own texture stays off the units while it is drawn into.
  if (view.target)
    for (std::size_t unit = 0; unit < kMaxBatchTextures; ++unit)
      if (m.boundTextures[unit] && m.boundTextures[unit] == view.target->texture()->backendHandle())
        m.bindTexture(unit, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, m.boundFbo);
  glViewport(0, 0, view.pixelWidth, view.pixelHeight);
  // A size of zero or less counts as 1, which keeps the divisions below finite.
  const float w = view.designSize.width > 0 ? view.designSize.width : 1.f;
  const float h = view.designSize.height > 0 ? view.designSize.height : 1.f;
  // Column by column: x becomes 2x / w - 1 and y becomes 2y / h - 1, so the design origin is the
  // bottom left corner. With w = 800, x = 200 lands at -0.5 and x = 800 at the right edge, 1.
  const float p[16] = {2.f / w, 0, 0, 0, 0, 2.f / h, 0, 0, 0, 0, -1.f, 0, -1.f, -1.f, 0, 1.f};
  // The version rises only for a real change, so switching between targets of one design size
  // sends no matrix again.
  if (std::memcmp(m.projection, p, sizeof p) != 0) {
    std::memcpy(m.projection, p, sizeof p);
    ++m.projectionVersion;
  }
}

// The rectangle goes to GL unchanged, so it is in pixels counted from the target's bottom left. No
// rectangle means no clipping, while one of zero width or height hides everything.
void GlRenderer::applyScissor(const std::optional<PixelRect>& rect) {
  if (!rect) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect->x, rect->y, rect->width, rect->height);
}

// Gives nesting level i bit i of the 8-bit stencil buffer, so at most eight levels count. The
// innermost one is either being written, with colour off, or drawn through. Every branch sets both
// masks, so nothing depends on which state was applied before.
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
    // The reference value does two jobs. The comparison looks only at the `outer` bits, so a shape
    // is written just where the enclosing levels show; GL_REPLACE then stores the reference
    // through the stencil mask, which lets only this level's bit through.
    glStencilFunc(GL_EQUAL, GLint(expected | bit), outer);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  } else {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Drawing content must leave the levels' bits as they are.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(expected | (top.inverted ? 0 : bit)), outer | bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  }
}

// glClear obeys the stencil mask, so just this level's bit is cleared and the enclosing levels
// keep theirs: level 3 clears the bit worth 8. `level` must be 0 to 7. The mask stays narrowed
// until applyStencil sets it again.
void GlRenderer::clearStencilLevel(int level) {
  glStencilMask(1u << level);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
}

// glClear obeys the colour and stencil masks, so both are opened first; it stays within the
// scissor rectangle if one is on.
void GlRenderer::clearTarget(Color4F color, bool alsoStencil) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The given colour has straight alpha and targets hold premultiplied pixels: (1, 0.5, 0, 0.5) is
  // stored as (0.5, 0.25, 0, 0.5).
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

// Returns null for an empty or negative size and for a framebuffer the driver does not accept. It
// may be called while another target is being drawn into, and binds that one again before it
// returns.
std::unique_ptr<RenderTarget> GlRenderer::createRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Impl& m = *impl_;
  TexturePtr texture = Texture::forRenderTarget(width, height);
  GLuint tex = 0, fbo = 0, rbo = 0;
  glGenTextures(1, &tex);
  m.bindForUpload(tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Once the texture holds its handle, its release function frees the GL name on every way out.
  texture->setBackendHandle(tex, m.textureRelease(), m.generation);
  glGenRenderbuffers(1, &rbo);
  glBindRenderbuffer(GL_RENDERBUFFER, rbo);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbo);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Built before the result is looked at, so that a failed return frees the framebuffer and the
  // renderbuffer through the destructor.
  auto target = std::make_unique<GlTarget>(fbo, rbo, std::move(texture), m.alive);
  if (complete) {
    // New storage has undefined content. Scissor and masks are opened so that the clear reaches
    // every pixel and all eight stencil bits.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  // The previous target comes first, then its clipping state, which the clear has overridden.
  glBindFramebuffer(GL_FRAMEBUFFER, m.boundFbo);
  applyClipping();
  if (!complete) {
    engine::log::error("render target " + std::to_string(width) + "x" + std::to_string(height) +
                       " is not complete");
    return nullptr;
  }
  return target;
}

// Flushes first so that batches still waiting are in the picture. glReadPixels waits for the GPU
// to finish, which makes this costly within a frame. The target must come from a GlRenderer, as
// the cast does not check it.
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

// Reads the window's framebuffer whatever target is bound, then binds that target again. With
// double buffering it has to run before the swap, after which the back buffer's content is
// undefined. The result is made opaque, as alpha in the window's buffer carries no meaning for the
// picture.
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
