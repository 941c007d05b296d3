#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/InputPump.h"
#include "engine/testing/Harness.h"
#include "engine/ui/TextField.h"

#include <cstdio>

using namespace engine;

namespace {

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = 0;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
  }
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

class InputPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = make<Scene>();
    harness.runScene(scene);
    auto l = make<TouchListener>();
    l->onBegan = [this](const Touch& t) {
      log.push_back("began " + std::to_string(t.id) + " " + point(t.location));
      return true;
    };
    l->onMoved = [this](const Touch& t) { log.push_back("moved " + std::to_string(t.id) + " " + point(t.location)); };
    l->onEnded = [this](const Touch& t) { log.push_back("ended " + std::to_string(t.id) + " " + point(t.location)); };
    EventDispatcher::instance().addTouchListener(l, scene.get());
    // A 16:9 frame of 1920x1080 pixels in a window of 960x540 points (high DPI).
    pump.setFit(*fitScreen({1920, 1080}, {1280, 800}, FitPolicy::FixedWidth), {960, 540});
  }
  static std::string point(Vec2 p) {
    return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
  }

  engine::testing::Harness harness;
  ScenePtr scene;
  std::vector<std::string> log;
  int quits = 0;
  std::vector<bool> lifecycle;
  InputPump pump{InputPump::Hooks{[this] { ++quits; }, nullptr, [this](bool bg) { lifecycle.push_back(bg); }}};
};

TEST_F(InputPumpTest, MouseIsTouchZeroInDesignCoordinates) {
  pump.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
  pump.handle(mouse(SDL_MOUSEMOTION, 480, 270));
  pump.handle(mouse(SDL_MOUSEBUTTONUP, 960, 540));
  pump.handle(mouse(SDL_MOUSEMOTION, 100, 100));  // not pressed: no touch
  EXPECT_EQ(log, (std::vector<std::string>{"began 0 0,720", "moved 0 640,360", "ended 0 1280,0"}));
}

TEST_F(InputPumpTest, FingersKeepDistinctIds) {
  pump.handle(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
  pump.handle(finger(SDL_FINGERDOWN, 42, 0.25f, 0.f));
  pump.handle(finger(SDL_FINGERMOTION, 9001, 0.5f, 1.f));
  pump.handle(finger(SDL_FINGERUP, 9001, 0.5f, 1.f));
  pump.handle(finger(SDL_FINGERUP, 42, 0.25f, 0.f));
  pump.handle(finger(SDL_FINGERMOTION, 42, 0.25f, 0.f));  // already up: ignored
  EXPECT_EQ(log, (std::vector<std::string>{"began 1 640,360", "began 2 320,720", "moved 1 640,0",
                                           "ended 1 640,0", "ended 2 320,720"}));
}

TEST_F(InputPumpTest, MinimiseAndFocusBecomeBackgroundAndForegroundOnce) {
  std::vector<std::string> events;
  auto& d = EventDispatcher::instance();
  d.addCustomListener(app_events::kEnterBackground, [&](const CustomEvent& e) { events.push_back(e.name); });
  d.addCustomListener(app_events::kEnterForeground, [&](const CustomEvent& e) { events.push_back(e.name); });
  pump.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
  pump.handle(window(SDL_WINDOWEVENT_MINIMIZED));
  pump.handle(window(SDL_WINDOWEVENT_RESTORED));
  pump.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  pump.handle(window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_EQ(events, (std::vector<std::string>{"APP_ENTER_BACKGROUND_EVENT", "APP_ENTER_FOREGROUND_EVENT",
                                              "APP_ENTER_BACKGROUND_EVENT"}));
  EXPECT_EQ(lifecycle, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(pump.inBackground());
}

TEST(InputPumpResize, SizeChangesAskForANewFitting) {
  int resized = 0;
  InputPump pump{InputPump::Hooks{nullptr, [&] { ++resized; }, nullptr}};
  pump.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_EQ(resized, 1);
}

TEST_F(InputPumpTest, ClosingTheWindowQuits) {
  pump.handle(window(SDL_WINDOWEVENT_CLOSE));
  SDL_Event q{};
  q.type = SDL_QUIT;
  pump.handle(q);
  EXPECT_EQ(quits, 2);
}

TEST_F(InputPumpTest, KeysMapToEngineCodesWithoutRepeats) {
  std::vector<KeyCode> pressed;
  auto l = make<KeyboardListener>();
  l->onPressed = [&](KeyCode k) { pressed.push_back(k); };
  EventDispatcher::instance().addKeyboardListener(l);
  pump.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  pump.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true));
  pump.handle(key(SDL_KEYDOWN, SDLK_AC_BACK));
  EXPECT_EQ(pressed, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Back}));
}

TEST(KeyMapping, TableOfKeys) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode code;
  } cases[] = {
      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_AC_BACK, KeyCode::Back},
      {SDLK_LEFT, KeyCode::Left},     {SDLK_DOWN, KeyCode::Down},           {SDLK_RETURN, KeyCode::Enter},
      {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_MENU, KeyCode::Menu},    {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Digit0},            {SDLK_9, KeyCode::Digit9},
      {SDLK_SPACE, KeyCode::Space},   {SDLK_F5, KeyCode::Other},
      {SDLK_HOME, KeyCode::Home},     {SDLK_AC_HOME, KeyCode::Home},        {SDLK_KP_7, KeyCode::KeypadHome},
  };
  for (const Case& c : cases) EXPECT_EQ(keyCodeFromSdl(c.sdl), c.code) << keyName(c.code);
}

// Typed text reaches the text field that has the input; backspace and return
// edit it instead of going out as keys.
TEST(InputPumpText, TypedTextGoesToTheAttachedField) {
  engine::testing::Harness harness;
  auto scene = make<Scene>();
  harness.runScene(scene);
  auto field = ui::TextField::create();
  scene->addChild(field);
  std::vector<KeyCode> keys;
  auto listener = make<KeyboardListener>();
  listener->onPressed = [&](KeyCode k) { keys.push_back(k); };
  EventDispatcher::instance().addKeyboardListener(listener, scene.get());
  InputPump pump({});
  auto text = [](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
  };
  auto key = [](SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
  };
  pump.handle(text("lost"));  // nothing has the input
  field->attachWithIME();
  pump.handle(text("ab"));
  pump.handle(text("小"));
  pump.handle(key(SDLK_BACKSPACE));
  EXPECT_EQ(field->getString(), "ab");
  EXPECT_TRUE(keys.empty());
  pump.handle(key(SDLK_RETURN));
  EXPECT_FALSE(field->isAttached());
  pump.handle(key(SDLK_RETURN));  // now an ordinary key
  EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Enter});
}

}  // namespace
