#pragma once
// The engine's text input: the platform feeds typed text, IME composition,
// backspace and return here, and they go to the one attached client (a text
// field). Attaching calls the platform's start hook (which starts the
// system's text input and places the IME window over the field's world
// rectangle); detaching the last client calls the stop hook. The engine
// itself never talks to the windowing system: while a client is attached
// the platform layer passes committed text to insertText, the IME's
// composition to setComposition, the backspace key to deleteBackward and
// the return key to submit.
#include <functional>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine::ui {

class TextInputClient {
 public:
  virtual ~TextInputClient() = default;
  virtual void insertText(std::string_view utf8) = 0;
  // Text being composed by an IME (shown, not yet part of the text).
  virtual void setComposition(std::string_view utf8) = 0;
  virtual void deleteBackward() = 0;
  virtual void submit() = 0;
  // The input went to another client or was stopped.
  virtual void didDetach() = 0;
  // World rectangle of the client, for the IME candidate window.
  virtual Rect inputRect() const = 0;
};

class TextInput {
 public:
  struct Hooks {
    std::function<void(const Rect& worldRect)> start;
    std::function<void()> stop;
  };

  static TextInput& instance();

  // Installed by the platform layer; empty hooks do nothing.
  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // Makes `client` the receiver; the previous one is detached first.
  void attach(TextInputClient* client);
  // Detaches `client` when it is the attached one.
  void detach(TextInputClient* client);
  TextInputClient* attached() const { return client_; }

  // Platform feed; ignored while nothing is attached.
  void insertText(std::string_view utf8);
  void setComposition(std::string_view utf8);
  void deleteBackward();
  void submit();

 private:
  TextInputClient* client_ = nullptr;
  Hooks hooks_;
};

}  // namespace engine::ui
