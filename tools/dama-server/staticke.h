// The web page's files, as the server answers a GET for them.
#pragma once
#include <boost/beast/http.hpp>
#include <filesystem>
#include <optional>
#include <string_view>

// The file of the site a request's target names ("/" is index.html): none for a target with
// "..", a backslash, a NUL or a '%' in it, or one whose file, links followed, is outside the
// site or no regular file.
std::optional<std::filesystem::path> soubor_webu(const std::filesystem::path& site,
                                                 std::string_view cil);

// The MIME type of a site's file by its name's ending.
const char* typ_souboru(const std::filesystem::path& soubor);

// The answer to a GET or HEAD for a site's file, with the headers the page needs (its threads
// want the cross-origin isolation ones), or 404, 405.
boost::beast::http::message_generator staticky_soubor(
    const std::filesystem::path& site,
    const boost::beast::http::request<boost::beast::http::string_body>& r);
