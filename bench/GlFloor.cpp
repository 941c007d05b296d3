/*
 * Draws a floor of sprites and text labels as quads in one vertex buffer, with one draw call per
 * texture. create does the lasting work: it builds the program, packs all label bitmaps into one
 * texture, resolves frame names and fills a fixed index buffer. drawFrame then computes every
 * corner on the CPU and uploads the lot. Sprites come before labels in the vertices, and the
 * second draw's offset relies on that order. Setup, drawing and destruction all need the GL
 * context to be current.
 */
#include "bench/GlFloor.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace bench {

namespace {

using engine::Vertex;

// The input names must match those that create binds to locations 0, 1 and 2.
const char* kVertex = R"(#version 330 core
in vec2 a_position;
in vec2 a_texCoord;
in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_texCoord;
out vec4 v_color;
void main() {
  gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = a_color;
}
)";

// u_texture is never set: a sampler starts at unit 0, the one drawFrame binds to. The white vertex
// colour leaves the texel as it is.
const char* kFragment = R"(#version 330 core
in vec2 v_texCoord;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
  fragColor = texture(u_texture, v_texCoord) * v_color;
}
)";

// Returns 0 on failure, with the compiler's log in error, cut to what the buffer holds.
GLuint compile(GLenum type, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint upload(const engine::Image& image) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  // No mipmaps are uploaded, and the default minifying filter needs them; without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

std::unique_ptr<GlFloor> GlFloor::create(FloorScene scene, std::string& error) {
  std::unique_ptr<GlFloor> floor(new GlFloor(std::move(scene)));
  GlFloor& f = *floor;
  GLuint vs = compile(GL_VERTEX_SHADER, kVertex, error);
  // Skipped if the vertex shader failed, so error keeps the first message.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragment, error) : 0;
  if (!vs || !fs) return nullptr;
  f.program_ = glCreateProgram();
  glAttachShader(f.program_, vs);
  glAttachShader(f.program_, fs);
  // Locations take effect at linking, so they are bound before it. They match the attribute
  // pointers set up below.
  glBindAttribLocation(f.program_, 0, "a_position");
  glBindAttribLocation(f.program_, 1, "a_texCoord");
  glBindAttribLocation(f.program_, 2, "a_color");
  glLinkProgram(f.program_);
  // The shaders are only marked here; GL keeps them while they are attached to the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  f.mvpLocation_ = glGetUniformLocation(f.program_, "u_mvp");

  // Every text in one texture, in rows.
  constexpr int kTextWidth = 1024;
  int x = 0, y = 0, rowHeight = 0;
  std::vector<std::pair<int, int>> places;
  for (const engine::Image& bitmap : f.scene_.labelBitmaps) {
    // Starts a new row when a text would cross the right edge: after one 600 wide, one 500 wide
    // would reach 1100, so it goes to x 0, below the tallest text of the row.
    if (x + bitmap.width > kTextWidth) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    places.emplace_back(x, y);
    x += bitmap.width;
    rowHeight = std::max(rowHeight, bitmap.height);
  }
  engine::Image text;
  text.width = kTextWidth;
  // At least one row, so that a scene without labels still gets a valid texture.
  text.height = std::max(1, y + rowHeight);
  text.rgba.assign(std::size_t(text.width) * text.height * 4, 0);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const engine::Image& b = f.scene_.labelBitmaps[i];
    // Copied row by row, since a bitmap's rows are shorter than the texture's. Pixels no text
    // covers stay transparent.
    for (int row = 0; row < b.height; ++row)
      std::memcpy(&text.rgba[(std::size_t(places[i].second + row) * text.width + places[i].first) * 4],
                  &b.rgba[std::size_t(row) * b.width * 4], std::size_t(b.width) * 4);
    const float tw = float(text.width), th = float(text.height);
    f.textSlots_.push_back({float(b.width), float(b.height), places[i].first / tw, places[i].second / th,
                            (places[i].first + b.width) / tw, (places[i].second + b.height) / th});
  }
  f.sheetTexture_ = upload(f.scene_.sheet);
  f.textTexture_ = upload(text);

  // Looks each name up once; spriteFrames_ runs parallel to the sprites, so drawFrame needs no
  // string search.
  for (const SpriteSpec& s : f.scene_.sprites) {
    auto it = std::find(f.scene_.frameNames.begin(), f.scene_.frameNames.end(), s.frame);
    f.spriteFrames_.push_back(int(it - f.scene_.frameNames.begin()));
  }

  const std::size_t quads = f.quadsPerFrame();
  f.vertices_.resize(quads * 4);
  std::vector<std::uint16_t> indices;
  for (std::size_t q = 0; q < quads; ++q) {
    const auto b = std::uint16_t(q * 4);
    // Two triangles sharing an edge: quad 1 gives 4, 5, 6 and 6, 5, 7. The corners must therefore
    // be written as lower left, lower right, upper left, upper right. Sixteen-bit indices reach
    // 16384 quads.
    for (std::uint16_t i : {b, std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 2),
                            std::uint16_t(b + 1), std::uint16_t(b + 3)})
      indices.push_back(i);
  }
  glGenVertexArrays(1, &f.vao_);
  glGenBuffers(1, &f.vbo_);
  glGenBuffers(1, &f.ibo_);
  // Bound first, because the vertex array records the index buffer and the attribute pointers that
  // follow; drawFrame only has to bind it again.
  glBindVertexArray(f.vao_);
  glBindBuffer(GL_ARRAY_BUFFER, f.vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(f.vertices_.size() * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, f.ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised: a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  // GL holds an error until it is read, so this one check covers the calls above. Returning null
  // destroys the half-built floor.
  if (glGetError() != GL_NO_ERROR) {
    error = "OpenGL error while setting up the floor";
    return nullptr;
  }
  return floor;
}

GlFloor::~GlFloor() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &sheetTexture_);
  glDeleteTextures(1, &textTexture_);
  glDeleteProgram(program_);
}

void GlFloor::drawFrame() {
  const engine::Color4B white{255, 255, 255, 255};
  // Walks once through vertices_, four corners a quad, so quadsPerFrame must equal sprites plus
  // labels.
  Vertex* out = vertices_.data();
  auto put = [&out, white](float x, float y, float u, float v) { *out++ = Vertex{x, y, u, v, white}; };
  for (std::size_t i = 0; i < scene_.sprites.size(); ++i) {
    const SpriteSpec& s = scene_.sprites[i];
    const FloorFrame& fr = scene_.frames[std::size_t(spriteFrames_[i])];
    // Clockwise degrees, scaled about the picture's centre.
    const float radians = -s.rotation * std::numbers::pi_v<float> / 180.f;
    // The y axis points up, so the negated angle turns clockwise: at 90 degrees and scale 1, c is
    // 0 and sn is -1, and the corner (10, 0) lands at (0, -10).
    const float c = std::cos(radians) * s.scale, sn = std::sin(radians) * s.scale;
    // Measured from the centre of the untrimmed picture, so trimming does not shift a sprite: an
    // original width of 100 with 60 kept from 10 spans -40 to 20.
    const float x0 = fr.keptX - fr.originalWidth * 0.5f, x1 = x0 + fr.keptWidth;
    const float y0 = fr.keptY - fr.originalHeight * 0.5f, y1 = y0 + fr.keptHeight;
    const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    for (int k = 0; k < 4; ++k)
      put(s.x + xs[k] * c - ys[k] * sn, s.y + xs[k] * sn + ys[k] * c, fr.u[k], fr.v[k]);
  }
  for (std::size_t i = 0; i < scene_.labels.size(); ++i) {
    const LabelSpec& l = scene_.labels[i];
    const TextSlot& t = textSlots_[i];
    const float x0 = l.x - t.width * 0.5f, x1 = x0 + t.width;
    const float y0 = l.y - t.height * 0.5f, y1 = y0 + t.height;
    // Bitmap rows run from the top down, so the lower edge takes v1 and the upper one v0.
    put(x0, y0, t.u0, t.v1);
    put(x1, y0, t.u1, t.v1);
    put(x0, y1, t.u0, t.v0);
    put(x1, y1, t.u1, t.v0);
  }

  glViewport(0, 0, kScreenWidth, kScreenHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_BLEND);
  // Takes the source colour as already multiplied by its alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  const float w = float(kScreenWidth), h = float(kScreenHeight);
  // Stored by columns. It maps 0 to -1 and the full width or height to 1, with the origin at the
  // lower left.
  const float mvp[16] = {2.f / w, 0, 0, 0, 0, 2.f / h, 0, 0, 0, 0, -1.f, 0, -1.f, -1.f, 0, 1.f};
  glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto bytes = GLsizeiptr(vertices_.size() * sizeof(Vertex));
  // Fresh storage each frame lets the driver keep the old data for draws still pending instead of
  // waiting for them.
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sheetTexture_);
  glDrawElements(GL_TRIANGLES, GLsizei(scene_.sprites.size() * 6), GL_UNSIGNED_SHORT, nullptr);
  glBindTexture(GL_TEXTURE_2D, textTexture_);
  // The offset is in bytes: 10 sprites use 60 indices, so the labels start at byte 120.
  glDrawElements(GL_TRIANGLES, GLsizei(scene_.labels.size() * 6), GL_UNSIGNED_SHORT,
                 reinterpret_cast<void*>(scene_.sprites.size() * 6 * sizeof(std::uint16_t)));
}

}  // namespace bench
