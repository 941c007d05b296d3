#pragma once
// The render benchmark's scene as plain data: 2,000 sprites of one sheet
// (three frames, turned and scaled) and 50 labels. The engine case builds it
// as nodes, the floor draws it without a scene graph.
#include <string>
#include <vector>

namespace bench {

struct SpriteSpec {
  const char* frame;
  float x, y, rotation, scale;
};

struct LabelSpec {
  std::string text;
  float x, y, fontSize;
};

inline constexpr int kSprites = 2000;
inline constexpr int kLabels = 50;
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 800;

inline std::vector<SpriteSpec> sceneSprites() {
  static const char* frames[] = {"red.png", "green_trim.png", "rot.png"};
  std::vector<SpriteSpec> out;
  for (int i = 0; i < kSprites; ++i)
    out.push_back({frames[i % 3], float((i * 37) % 1280), float((i * 91) % 800), float(i % 360),
                   1.f + float(i % 4) * 0.5f});
  return out;
}

inline std::vector<LabelSpec> sceneLabels() {
  std::vector<LabelSpec> out;
  for (int i = 0; i < kLabels; ++i)
    out.push_back({"得分 " + std::to_string(i * 10) + " pīnyīn", float(100 + (i % 5) * 240),
                   float(40 + (i / 5) * 75), 24.f});
  return out;
}

}  // namespace bench
