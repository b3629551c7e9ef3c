/*
 * Parses one client message and checks its fields by its type, giving either a filled value or the
 * reason it was refused. The text must be a JSON object with a text "t", which picks the fields to
 * read; those not named there are ignored. The first fault ends the reading, so a half-filled
 * message never leaves.
 */
#include "tools/dama-server/zprava.h"

#include <nlohmann/json.hpp>

#include "core/notace.h"

namespace {

using nlohmann::json;

CteniZpravy chyba(std::string typ, std::string proc) {
  return {std::nullopt, std::move(typ), std::move(proc)};
}

// The pointer reaches into j and lives only as long as it. A missing field gives null, while a
// JSON null gives a pointer to a null value.
const json* pole_zpravy(const json& j, const char* jmeno) {
  const auto it = j.find(jmeno);
  return it == j.end() ? nullptr : &*it;
}

// The length counts bytes, and an empty text passes. The target is written even when the text is
// too long, so it counts only on true.
bool klic(const json* j, std::string& kam) {
  if (!j || !j->is_string()) return false;
  kam = j->get<std::string>();
  return kam.size() <= NEJDELSI_KLIC;
}

bool druh(const json* j, DruhNabidky& kam) {
  if (!j || !j->is_string()) return false;
  const std::string& s = j->get_ref<const std::string&>();
  if (s != "draw" && s != "takeback") return false;
  kam = s == "draw" ? DruhNabidky::REMIZA : DruhNabidky::VRACENI;
  return true;
}

}  // namespace

const char* jmeno_druhu(DruhNabidky druh) {
  return druh == DruhNabidky::REMIZA ? "draw" : "takeback";
}

CteniZpravy precti_zpravu(std::string_view text) {
  // With exceptions turned off, malformed text comes back as a discarded value.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return chyba("", "the message is not JSON");
  if (!j.is_object()) return chyba("", "the message is not a JSON object");
  const json* t = pole_zpravy(j, "t");
  if (!t || !t->is_string()) return chyba("", "the message has no type \"t\"");
  // Cut to 32 bytes, so an error never echoes a longer type.
  const std::string typ = t->get<std::string>().substr(0, 32);
  Zprava z;
  if (typ == "hello") {
    z.typ = TypZpravy::HELLO;
    if (!klic(pole_zpravy(j, "game"), z.hra)) return chyba(typ, "hello needs the game's id");
    // A token that is missing or null leaves the empty one.
    const json* token = pole_zpravy(j, "token");
    if (token && !token->is_null() && !klic(token, z.token))
      return chyba(typ, "the token is not a text of at most 128 bytes");
  } else if (typ == "move") {
    z.typ = TypZpravy::MOVE;
    const json* n = pole_zpravy(j, "n");
    // 1.0 is refused, being no integer in JSON's reading here. The upper bound also lets the value
    // fit a 32-bit long.
    if (!n || !n->is_number_integer() || n->get<long long>() < 1 || n->get<long long>() > 1000000)
      return chyba(typ, "a move needs its number n, a whole number from 1");
    z.n = static_cast<long>(n->get<long long>());
    const json* cesta = pole_zpravy(j, "path");
    if (!cesta || !cesta->is_array() || cesta->size() < 2 || cesta->size() > NEJDELSI_CESTA)
      return chyba(typ, "a move needs its path, 2 to 13 squares");
    for (const json& c : *cesta) {
      // 0 stands for no square, so it never enters the path.
      const unsigned char s = c.is_string() ? precti_ctverec(c.get_ref<const std::string&>()) : 0;
      if (s == 0) return chyba(typ, "a square of the path is not a square of the board");
      z.cesta.push_back(s);
    }
  } else if (typ == "offer") {
    z.typ = TypZpravy::OFFER;
    if (!druh(pole_zpravy(j, "kind"), z.druh))
      return chyba(typ, "an offer's kind is draw or takeback");
  } else if (typ == "answer") {
    z.typ = TypZpravy::ANSWER;
    if (!druh(pole_zpravy(j, "kind"), z.druh))
      return chyba(typ, "an answer's kind is draw or takeback");
    const json* ano = pole_zpravy(j, "accept");
    if (!ano || !ano->is_boolean()) return chyba(typ, "an answer needs accept, true or false");
    z.prijmout = ano->get<bool>();
  } else if (typ == "resign") {
    z.typ = TypZpravy::RESIGN;
  } else if (typ == "ping") {
    z.typ = TypZpravy::PING;
  } else {
    // The unknown type is not passed back, unlike a known one with a bad field.
    return chyba("", "unknown message type");
  }
  return {std::move(z), typ, ""};
}
