/*
 * Decodes in one pass: the lead byte tells how many continuation bytes should follow, and the
 * finished value is checked before it is stored.
 */
#include "platform/font.h"

namespace font {

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string decode_utf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this length; a smaller one is an overlong form, as C0 80 is
    // for 0.
    char32_t min = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {  // a stray continuation byte or 0xF8..0xFF
      out.push_back(U'?');
      ++i;
      continue;
    }
    size_t next = i + 1;
    while (extra > 0 && next < utf8.size() && continuation(static_cast<unsigned char>(utf8[next]))) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[next]) & 0x3F);
      ++next;
      --extra;
    }
    // A sequence cut short leaves extra above 0. In E2 82 41 the loop stops at 41, so the result
    // is '?' and then 'A'.
    const bool valid = extra == 0 && cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    out.push_back(valid ? cp : U'?');
    i = next;
  }
  return out;
}

}  // namespace font
