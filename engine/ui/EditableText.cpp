/*
 * Edits text stored as UTF-8 while counting in characters. insert() filters typed text through
 * accepts() and the limit; setText() applies the limit alone.
 */
#include "engine/ui/EditableText.h"

#include "engine/ui/Utf8.h"

namespace engine::ui {

bool EditableText::accepts(std::string_view ch) const {
  if (mode_ == InputMode::Any) return true;
  // Characters of several bytes are refused in every filtered mode.
  if (ch.size() != 1) return false;
  char c = ch[0];
  if (c >= '0' && c <= '9') return true;
  switch (mode_) {
    case InputMode::Decimal:
      // insert() appends as it goes, so this sees points from the same input: "1.2.3" becomes
      // "1.23".
      return c == '.' && text_.find('.') == std::string::npos;
    case InputMode::Phone:
      return c == '+' || c == '*' || c == '#';
    default:
      return false;
  }
}

EditableText::InsertResult EditableText::insert(std::string_view utf8) {
  InsertResult result;
  composition_.clear();
  std::size_t count = length();
  for (std::string_view ch : utf8::splitChars(utf8)) {
    if (ch == "\n" || ch == "\r") {
      result.submitted = true;
      break;
    }
    // With a limit of 3 and "12" present, "345" and a line break adds "3" and still submits.
    if (maxLength_ > 0 && count >= maxLength_) continue;  // keep looking for a line break
    if (!accepts(ch)) continue;
    text_ += ch;
    result.inserted += ch;
    ++count;
  }
  return result;
}

bool EditableText::deleteBackward() {
  if (text_.empty()) return false;
  // Drops all bytes of the last character, never part of it.
  text_.resize(utf8::dropLastChar(text_).size());
  return true;
}

void EditableText::setText(std::string_view utf8) {
  text_ = maxLength_ > 0 ? utf8::firstChars(utf8, maxLength_) : utf8;
}

std::size_t EditableText::length() const { return utf8::countChars(text_); }

void EditableText::setMaxLength(std::size_t chars) {
  maxLength_ = chars;
  if (maxLength_ > 0) text_.resize(utf8::firstChars(text_, maxLength_).size());
}

}  // namespace engine::ui
