/*
 * Keeps one current client and forwards platform input to it, with attach() and detach() deciding
 * who that is and when the start and stop hooks run.
 */
#include "engine/ui/TextInput.h"

namespace engine::ui {

TextInput& TextInput::instance() {
  static TextInput input;
  return input;
}

void TextInput::attach(TextInputClient* client) {
  if (!client || client == client_) return;
  if (TextInputClient* previous = client_) {
    // Cleared first so the previous client already reads as detached inside didDetach(). The stop
    // hook is not run on a handover.
    client_ = nullptr;
    previous->didDetach();
  }
  client_ = client;
  if (hooks_.start) hooks_.start(client->inputRect());
}

void TextInput::detach(TextInputClient* client) {
  if (!client || client != client_) return;
  client_ = nullptr;
  if (hooks_.stop) hooks_.stop();
  client->didDetach();
}

void TextInput::insertText(std::string_view utf8) {
  if (client_) client_->insertText(utf8);
}

void TextInput::setComposition(std::string_view utf8) {
  if (client_) client_->setComposition(utf8);
}

void TextInput::deleteBackward() {
  if (client_) client_->deleteBackward();
}

void TextInput::submit() {
  if (client_) client_->submit();
}

}  // namespace engine::ui
