#pragma once
// The editing model of a one-line text field: the text, the IME composition,
// a length limit counted in characters (not bytes) and an input mode that
// filters what may be typed.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

enum class InputMode {
  Any,
  Numeric,  // digits
  Decimal,  // digits and one '.'
  Phone,    // digits, '+', '*', '#'
};

class EditableText {
 public:
  struct InsertResult {
    std::string inserted;    // what was added (after filtering and the limit)
    bool submitted = false;  // a line break was typed
  };

  // Appends typed text: characters the mode refuses are dropped, the text
  // stops at the limit, and a line break ends the input (what follows it is
  // dropped). Clears the composition.
  InsertResult insert(std::string_view utf8);
  // Removes the last character; false when the text is empty.
  bool deleteBackward();

  // Replaces the text, cut at the limit (not filtered: the program decides).
  void setText(std::string_view utf8);
  const std::string& text() const { return text_; }
  std::size_t length() const;  // in characters

  void setComposition(std::string_view utf8) { composition_ = utf8; }
  const std::string& composition() const { return composition_; }

  // 0: no limit. Shortens a longer text.
  void setMaxLength(std::size_t chars);
  std::size_t maxLength() const { return maxLength_; }

  void setInputMode(InputMode mode) { mode_ = mode; }
  InputMode inputMode() const { return mode_; }

 private:
  bool accepts(std::string_view ch) const;

  std::string text_;
  std::string composition_;
  std::size_t maxLength_ = 0;
  InputMode mode_ = InputMode::Any;
};

}  // namespace engine::ui
