/*
 * Turns a request's target into a file under the site folder and builds the HTTP answer for it. A
 * target is first judged as text, then resolved on the disk, and only a regular file whose
 * resolved path lies below the site's goes on to be opened. A refused target and a file that
 * cannot be opened both end in the same 404, so the client isn't told which it was. The three
 * kinds of response share one set of headers.
 */
#include "tools/dama-server/staticke.h"

#include <string>

namespace http = boost::beast::http;

std::optional<std::filesystem::path> soubor_webu(const std::filesystem::path& site,
                                                 std::string_view cil) {
  cil = cil.substr(0, cil.find('?'));
  // The length 3 is given because a plain C string would end before the NUL. Since '%' is refused,
  // the target is used as it stands, with no decoding.
  if (site.empty() || !cil.starts_with('/') || cil.find("..") != std::string_view::npos ||
      cil.find_first_of(std::string_view("\\%\0", 3)) != std::string_view::npos)
    return std::nullopt;
  // The leading slash has to go: joined to the root with '/', an absolute path would replace the
  // root. "/" becomes "index.html", "/a/" becomes "a/index.html".
  std::string cesta(cil.substr(1));
  if (cesta.empty() || cesta.ends_with('/')) cesta += "index.html";
  std::error_code ec;
  const std::filesystem::path koren = std::filesystem::canonical(site, ec);
  if (ec) return std::nullopt;
  const std::filesystem::path soubor = std::filesystem::canonical(koren / cesta, ec);
  if (ec || !std::filesystem::is_regular_file(soubor, ec)) return std::nullopt;
  // Inside the site: the resolved path goes on from the site's own, past its separator.
  const std::string k = koren.string(), s = soubor.string();
  // The separator check tells a neighbour with the same beginning apart: for the site /srv/web,
  // the file /srv/web2/a matches the prefix but has '2' where '/' must stand. The size test comes
  // first, so that index is in range.
  if (s.size() <= k.size() || s.compare(0, k.size(), k) != 0 || s[k.size()] != '/')
    return std::nullopt;
  return soubor;
}

const char* typ_souboru(const std::filesystem::path& soubor) {
  static const std::pair<const char*, const char*> typy[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain; charset=utf-8"},
      {".pdn", "text/plain; charset=utf-8"},
      {".data", "application/octet-stream"}};
  // The comparison is case-sensitive: ".PNG" falls through to the general type.
  const std::string konec = soubor.extension().string();
  for (const auto& [pripona, typ] : typy)
    if (konec == pripona) return typ;
  return "application/octet-stream";
}

http::message_generator staticky_soubor(const std::filesystem::path& site,
                                        const http::request<http::string_body>& r) {
  auto hlavicky = [&r](auto& res) {
    res.set(http::field::cache_control, "no-cache");
    res.set("Cross-Origin-Opener-Policy", "same-origin");
    res.set("Cross-Origin-Embedder-Policy", "require-corp");
    res.set("Cross-Origin-Resource-Policy", "same-origin");
    res.set("X-Content-Type-Options", "nosniff");
    res.keep_alive(r.keep_alive());
  };
  auto text = [&](http::status st, const char* co) {
    http::response<http::string_body> res{st, r.version()};
    hlavicky(res);
    res.set(http::field::content_type, "text/plain; charset=utf-8");
    res.body() = co;
    res.prepare_payload();
    return http::message_generator(std::move(res));
  };
  if (r.method() != http::verb::get && r.method() != http::verb::head)
    return text(http::status::method_not_allowed, "only GET and HEAD here\n");
  const auto soubor = soubor_webu(site, r.target());
  boost::beast::error_code ec;
  http::file_body::value_type telo;
  if (soubor) telo.open(soubor->c_str(), boost::beast::file_mode::scan, ec);
  if (!soubor || ec)
    return text(http::status::not_found,
                site.empty() ? "this server serves no page (--site)\n" : "not found\n");
  // The size is read before the body is moved into the response, as the moved-from body no longer
  // holds the file.
  const auto velikost = telo.size();
  http::response<http::file_body> res{std::piecewise_construct, std::make_tuple(std::move(telo)),
                                      std::make_tuple(http::status::ok, r.version())};
  hlavicky(res);
  res.set(http::field::content_type, typ_souboru(*soubor));
  res.content_length(velikost);
  // HEAD gets the headers of the GET, the file's length among them, with no body.
  if (r.method() == http::verb::head) {
    http::response<http::empty_body> prazdna{http::status::ok, r.version()};
    hlavicky(prazdna);
    prazdna.set(http::field::content_type, typ_souboru(*soubor));
    prazdna.content_length(velikost);
    return http::message_generator(std::move(prazdna));
  }
  return http::message_generator(std::move(res));
}
