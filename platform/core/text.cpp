// The text operations of the score display. Positions count from 1, as the game
// writes them; every bound is cut to the text, so no call reads outside it.
#include <climits>
#include <string>

#include "platform/platform.h"

std::string IntegerToText(int value) { return std::to_string(value); }

int TextLength(const std::string& text) {
  return text.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(text.size());
}

std::string TextSlice(const std::string& text, int start, int count) {
  if (count <= 0) return {};
  const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (from >= text.size()) return {};
  return text.substr(from, static_cast<std::size_t>(count));
}

// The leading decimal digits, with an optional sign; values beyond int saturate.
int TextToInteger(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  const long long cap = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > cap) value = cap;
  }
  return static_cast<int>(negative ? -value : value);
}

std::string TextTail(const std::string& text, int count) {
  if (count <= 0) return {};
  const std::size_t n = static_cast<std::size_t>(count);
  return n >= text.size() ? text : text.substr(text.size() - n);
}
