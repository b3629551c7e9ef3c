#include "pdn_text.h"

#include <cctype>

#include "core/notace.h"
#include "game/chyba_vstupu.h"

namespace {

bool je_vysledek(std::string_view t) {
  for (std::string_view v : {"*", "1-0", "0-1", "1/2-1/2", "2-0", "0-2", "1-1", "0-0"})
    if (t == v) return true;
  return false;
}

bool cislice(char c) { return c >= '0' && c <= '9'; }

bool konec_radku(char c) { return c == '\n' || c == '\r'; }

class Cteni {
 public:
  Cteni(std::string_view text, size_t mez)
      : text_(text.substr(0, mez)), cely_(text.size() <= mez) {}

  HraPdn hra() {
    HraPdn hra;
    if (text_.starts_with("\xEF\xBB\xBF")) i_ = zacatek_ = 3;
    bool tahy_zacaly = false;
    while (preskoc_mezery()) {
      const char c = text_[i_];
      if (c == '[') {
        if (tahy_zacaly) throw chyba(radek_, "a tag among the moves, before their result");
        hra.znacky.push_back(znacka(hra));
      } else if (preskoc_poznamku()) {
      } else if (c == '(') {
        varianta();
      } else {
        tahy_zacaly = true;
        const int radek = radek_;
        std::string_view slovo = slovo_();
        if (slovo.empty()) throw chyba(radek, "a stray " + citace(std::string_view(&c, 1)));
        if (!cely_ && i_ == text_.size()) throw prilis_dlouha();  // the word may go on
        if (je_vysledek(slovo)) {
          hra.vysledek = slovo;
          hra.radek_vysledku = radek;
          po_vysledku();
          podle_znacky(hra, true);
          return hra;
        }
        if (!slovo.empty() && slovo[0] == '$') continue;  // an annotation glyph
        // A move number, "12." or "12...", may stand alone or stick to its move.
        size_t n = 0;
        while (n < slovo.size() && cislice(slovo[n])) ++n;
        if (n > 0 && n < slovo.size() && slovo[n] == '.') {
          while (n < slovo.size() && slovo[n] == '.') ++n;
          slovo.remove_prefix(n);
          if (slovo.empty()) continue;
        }
        while (!slovo.empty() && (slovo.back() == '!' || slovo.back() == '?' || slovo.back() == '*'))
          slovo.remove_suffix(1);
        hra.tahy.push_back({std::string(slovo), radek});
      }
    }
    if (!cely_) throw prilis_dlouha();
    hra.radek_vysledku = radek_;
    podle_znacky(hra, false);
    return hra;
  }

 private:
  ChybaVstupu chyba(int radek, const std::string& co) const {
    return ChybaVstupu("line " + std::to_string(radek) + ": " + co);
  }

  // The bound cuts the first game: what it still holds cannot be read as a whole.
  ChybaVstupu prilis_dlouha() const {
    return chyba(radek_, "the first game is longer than the " + std::to_string(text_.size()) +
                             " bytes a game may take");
  }

  ChybaVstupu konec(const std::string& konci) const {
    return cely_ ? chyba(radek_, "the file ends " + konci) : prilis_dlouha();
  }

  // The result the moves end with must be the Result tag's; moves that end without one take
  // the tag's.
  void podle_znacky(HraPdn& hra, bool ma_vysledek) const {
    const ZnackaPdn* z = hra.znacka("Result");
    if (!z) return;
    if (!je_vysledek(z->hodnota))
      throw chyba(z->radek, "Result " + citace(z->hodnota) + " is not a result");
    if (!ma_vysledek) {
      hra.vysledek = z->hodnota;
      hra.radek_vysledku = z->radek;
    } else if (jako_vysledek(hra.vysledek) != jako_vysledek(z->hodnota)) {
      throw chyba(hra.radek_vysledku, "the result " + citace(hra.vysledek) +
                                          " is not the one of the Result tag on line " +
                                          std::to_string(z->radek) + ", " + citace(z->hodnota));
    }
  }

  // One byte on, counting the lines: a line ends with LF, CR, or CR LF, which is one end.
  void posun() {
    const char c = text_[i_++];
    if (c == '\r' || (c == '\n' && (i_ < 2 || text_[i_ - 2] != '\r'))) ++radek_;
  }

  // A comment of either kind, or an escaped line; false when none begins here.
  bool preskoc_poznamku() {
    const char c = text_[i_];
    if (c == '{') {
      komentar();
    } else if (c == ';' || (c == '%' && (i_ == zacatek_ || konec_radku(text_[i_ - 1])))) {
      while (i_ < text_.size() && !konec_radku(text_[i_])) ++i_;
    } else {
      return false;
    }
    return true;
  }

  // What follows a game's result: comments, then the end or the next game's tags.
  void po_vysledku() {
    while (preskoc_mezery()) {
      if (text_[i_] == '[') return;
      if (preskoc_poznamku()) continue;
      const int radek = radek_;
      const size_t zacatek = i_;
      std::string_view slovo = slovo_();
      if (slovo.empty()) slovo = text_.substr(zacatek, 1);
      throw chyba(radek, citace(slovo) + " after the game's result");
    }
  }

  // False at the end of the text.
  bool preskoc_mezery() {
    while (i_ < text_.size() && (text_[i_] == ' ' || text_[i_] == '\t' || konec_radku(text_[i_])))
      posun();
    return i_ < text_.size();
  }

  char dalsi(const std::string& konci) {
    if (i_ >= text_.size()) throw konec(konci);
    const char c = text_[i_];
    posun();
    return c;
  }

  ZnackaPdn znacka(const HraPdn& hra) {
    ZnackaPdn z;
    z.radek = radek_;
    ++i_;
    while (i_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[i_])) || text_[i_] == '_'))
      z.jmeno += text_[i_++];
    if (z.jmeno.empty()) throw chyba(z.radek, "a tag without a name");
    // Only letters, digits and _: a name needs no escapes, only a bound in a message.
    const std::string znacka = "the tag [" + (z.jmeno.size() > 40 ? z.jmeno.substr(0, 40) + "..." : z.jmeno);
    const std::string uvnitr = "inside " + znacka;
    preskoc_mezery();
    if (dalsi(uvnitr) != '"') throw chyba(z.radek, znacka + " has no quoted value");
    for (char c; (c = dalsi(uvnitr)) != '"';) z.hodnota += c == '\\' ? dalsi(uvnitr) : c;
    preskoc_mezery();
    if (dalsi(uvnitr) != ']') throw chyba(z.radek, znacka + " does not end with ]");
    // A game names each tag once: of two values, neither is the game's.
    if (const ZnackaPdn* prvni = hra.znacka(z.jmeno))
      throw chyba(z.radek,
                  znacka + " is given again (first on line " + std::to_string(prvni->radek) + ")");
    return z;
  }

  void komentar() {
    const std::string uvnitr = "inside the comment begun on line " + std::to_string(radek_);
    while (dalsi(uvnitr) != '}') {
    }
  }

  // Comments inside it are passed over whole: a ( or ) in one counts for nothing.
  void varianta() {
    const std::string uvnitr = "inside the variation begun on line " + std::to_string(radek_);
    posun();
    for (int hloubka = 1; hloubka > 0;) {
      if (!preskoc_mezery()) throw konec(uvnitr);
      if (preskoc_poznamku()) continue;
      const char c = dalsi(uvnitr);
      hloubka += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
  }

  std::string_view slovo_() {
    const size_t zacatek = i_;
    while (i_ < text_.size() && std::string_view(" \t\r\n{}()[];").find(text_[i_]) == std::string_view::npos) ++i_;
    return text_.substr(zacatek, i_ - zacatek);
  }

  std::string_view text_;
  bool cely_;  // the text is whole, not cut at the bound
  size_t i_ = 0, zacatek_ = 0;
  int radek_ = 1;
};

}  // namespace

const ZnackaPdn* HraPdn::znacka(std::string_view jmeno) const {
  for (const ZnackaPdn& z : znacky)
    if (z.jmeno == jmeno) return &z;
  return nullptr;
}

HraPdn precti_pdn(std::string_view text, size_t mez) { return Cteni(text, mez).hra(); }

std::string jako_vysledek(const std::string& vysledek) {
  if (vysledek == "2-0") return "1-0";
  if (vysledek == "0-2") return "0-1";
  if (vysledek == "1-1") return "1/2-1/2";
  return vysledek;
}

std::vector<unsigned char> ctverce_tahu(std::string_view text) {
  std::vector<unsigned char> ctverce;
  for (size_t i = 0;; i += 3) {
    const unsigned char s = precti_ctverec(text.substr(i, 2));
    if (s == 0) return {};
    ctverce.push_back(s);
    if (i + 2 == text.size()) break;
    if (i + 2 > text.size() || (text[i + 2] != '-' && text[i + 2] != 'x' && text[i + 2] != 'X')) return {};
  }
  return ctverce.size() >= 2 ? ctverce : std::vector<unsigned char>{};
}

std::string zapis_pdn(const HraPdn& hra, bool zacina_cerny, const std::string& komentar) {
  std::string text;
  for (const ZnackaPdn& z : hra.znacky) {
    std::string hodnota;
    for (char c : z.hodnota) {
      if (c == '"' || c == '\\') hodnota += '\\';
      hodnota += c;
    }
    text += "[" + z.jmeno + " \"" + hodnota + "\"]\n";
  }
  text += '\n';
  std::string radek;
  auto pridej = [&](const std::string& slovo) {
    if (!radek.empty() && radek.size() + 1 + slovo.size() > 80) {
      text += radek + '\n';
      radek.clear();
    }
    radek += (radek.empty() ? "" : " ") + slovo;
  };
  for (size_t k = 0; k < hra.tahy.size(); ++k) {
    const size_t pultah = k + (zacina_cerny ? 1 : 0);
    const std::string cislo = std::to_string(pultah / 2 + 1);
    if (pultah % 2 == 0) pridej(cislo + ".");
    else if (k == 0) pridej(cislo + "...");
    pridej(hra.tahy[k].text);
  }
  if (!komentar.empty()) pridej("{" + komentar + "}");
  pridej(hra.vysledek);
  return text + radek + '\n';
}
