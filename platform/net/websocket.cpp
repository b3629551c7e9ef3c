#include "platform/net/websocket.h"

#include <algorithm>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <type_traits>
#include <variant>

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
using namespace std::chrono_literals;

std::optional<Url> parse_url(const std::string& text) {
  Url url;
  std::string rest;
  for (const auto& [scheme, secure] : {std::pair{"http://", false}, {"ws://", false},
                                       {"https://", true}, {"wss://", true}}) {
    if (text.rfind(scheme, 0) == 0) {
      url.secure = secure;
      rest = text.substr(std::char_traits<char>::length(scheme));
    }
  }
  if (rest.empty()) return std::nullopt;
  rest = rest.substr(0, rest.find('#'));
  const size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  url.path = slash == std::string::npos ? "/" : rest.substr(slash);
  const size_t colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
    url.port = authority.substr(colon + 1);
    authority.resize(colon);
  } else {
    url.port = url.secure ? "443" : "80";
  }
  if (authority.size() > 2 && authority.front() == '[' && authority.back() == ']')
    authority = authority.substr(1, authority.size() - 2);
  url.host = authority;
  if (url.host.empty() || url.port.empty() ||
      !std::all_of(url.port.begin(), url.port.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return url;
}

namespace {

std::string host_header(const Url& url) {
  const bool v6 = url.host.find(':') != std::string::npos;
  const std::string host = v6 ? "[" + url.host + "]" : url.host;
  return host + ":" + url.port;
}

// The system's trusted certificates (which SSL_CERT_FILE and SSL_CERT_DIR replace) and no
// connection to a server whose certificate they do not vouch for. Certificates that cannot be
// read vouch for none: every server's is then refused, when its line comes up.
ssl::context tls_context() {
  ssl::context context(ssl::context::tls_client);
  beast::error_code unread;
  context.set_default_verify_paths(unread);
  context.set_verify_mode(ssl::verify_peer);
  return context;
}

// The certificate must name the host of the address (an IP address among its addresses), and
// a name is sent as SNI, so that a server of several names shows the right one.
void expect_host(TlsStream& stream, const std::string& host) {
  SSL* const ssl = stream.native_handle();
  X509_VERIFY_PARAM* const param = SSL_get0_param(ssl);
  beast::error_code not_an_address;
  asio::ip::make_address(host, not_an_address);
  const bool named = not_an_address ? X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0) == 1 &&
                                          SSL_set_tlsext_host_name(ssl, host.c_str()) == 1
                                    : X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
  if (!named)
    throw boost::system::system_error(
        beast::error_code(static_cast<int>(ERR_get_error()), asio::error::get_ssl_category()));
}

// Why a line to the server failed, a refused certificate told with its host and its fault.
std::string failure(const boost::system::system_error& e, const Url& url, TlsStream* stream) {
  if (stream) {
    const long verified = SSL_get_verify_result(stream->native_handle());
    if (verified != X509_V_OK)
      return "the certificate of " + url.host +
             " is refused: " + X509_verify_cert_error_string(verified);
  }
  return e.code().message();
}

template <class Stream>
HttpAnswer exchange(Stream& stream, const Url& url, const std::string& body) {
  http::request<http::string_body> request(http::verb::post, url.path, 11);
  request.set(http::field::host, host_header(url));
  request.set(http::field::content_type, "application/json");
  request.body() = body;
  request.prepare_payload();
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  // The answer is whole, as its length said: the line is closed without TLS's own goodbye.
  beast::error_code ignored;
  beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
  return {static_cast<int>(response.result_int()), response.body()};
}

}  // namespace

HttpAnswer post_json(const Url& url, const std::string& body) {
  asio::io_context io;
  ssl::context context = tls_context();
  TlsStream tls(io, context);
  try {
    beast::tcp_stream& line = beast::get_lowest_layer(tls);
    line.expires_after(10s);
    line.connect(tcp::resolver(io).resolve(url.host, url.port));
    if (!url.secure) return exchange(line, url, body);
    expect_host(tls, url.host);
    tls.handshake(ssl::stream_base::client);
    return exchange(tls, url, body);
  } catch (const boost::system::system_error& e) {
    return {0, failure(e, url, url.secure ? &tls : nullptr)};
  }
}

struct WebSocket::State {
  using Plain = websocket::stream<beast::tcp_stream>;
  using Secure = websocket::stream<TlsStream>;

  Url url;
  int final_1, final_2;
  asio::io_context io;
  ssl::context tls = tls_context();
  std::thread thread;
  // The io thread's own: the open stream and what waits to be written to it.
  std::variant<std::monostate, Plain*, Secure*> open;
  std::deque<std::string> outbox;
  bool writing = false;
  // Shared with the program's thread.
  std::mutex mutex;
  std::deque<Event> inbox;

  void tell(Event event) {
    std::lock_guard guard(mutex);
    inbox.push_back(std::move(event));
  }

  void write_next() {
    if (writing || outbox.empty()) return;
    std::visit(
        [this](auto ws) {
          if constexpr (!std::is_same_v<decltype(ws), std::monostate>) {
            writing = true;
            ws->text(true);
            ws->async_write(asio::buffer(outbox.front()), [this](beast::error_code error, size_t) {
              writing = false;
              if (error) return;  // the read sees the broken line and says so
              outbox.pop_front();
              write_next();
            });
          }
        },
        open);
  }

  // One line from its connection to its end: the event that tells of its end, with the close
  // code, or why it failed when that is worth telling (a refused certificate).
  template <class Stream>
  asio::awaitable<Event> line(Stream& ws, const tcp::resolver::results_type& found, int& tries) {
    constexpr bool secure = std::is_same_v<Stream, Secure>;
    try {
      beast::get_lowest_layer(ws).expires_after(10s);
      co_await beast::get_lowest_layer(ws).async_connect(found, asio::use_awaitable);
      if constexpr (secure) {
        expect_host(ws.next_layer(), url.host);
        co_await ws.next_layer().async_handshake(ssl::stream_base::client, asio::use_awaitable);
      }
      beast::get_lowest_layer(ws).expires_never();
      // The server pings every 15 s; a line silent for longer than that is dead.
      websocket::stream_base::timeout timeout =
          websocket::stream_base::timeout::suggested(beast::role_type::client);
      timeout.idle_timeout = 40s;
      timeout.keep_alive_pings = true;
      ws.set_option(timeout);
      co_await ws.async_handshake(host_header(url), url.path, asio::use_awaitable);
      tries = 0;
      outbox.clear();
      open = &ws;
      tell({Event::kOpen, "", 0});
      for (;;) {
        beast::flat_buffer buffer;
        co_await ws.async_read(buffer, asio::use_awaitable);
        tell({Event::kMessage, beast::buffers_to_string(buffer.data()), 0});
      }
    } catch (const boost::system::system_error& e) {
      open = std::monostate();
      if (e.code() == websocket::error::closed)
        co_return Event{Event::kClosed, "", ws.reason().code};
      if constexpr (secure) {
        if (SSL_get_verify_result(ws.next_layer().native_handle()) != X509_V_OK)
          co_return Event{Event::kClosed, failure(e, url, &ws.next_layer()), 0};
      }
    }
    co_return Event{Event::kClosed, "", 0};
  }

  asio::awaitable<void> run() {
    std::mt19937 random{std::random_device{}()};
    for (int tries = 0;; tries = std::min(tries + 1, 5)) {
      const auto executor = co_await asio::this_coro::executor;
      Event closed{Event::kClosed, "", 0};
      try {
        tcp::resolver resolver(executor);
        const auto found = co_await resolver.async_resolve(url.host, url.port, asio::use_awaitable);
        if (url.secure) {
          Secure ws(executor, tls);
          closed = co_await line(ws, found, tries);
        } else {
          Plain ws(executor);
          closed = co_await line(ws, found, tries);
        }
      } catch (const boost::system::system_error&) {
        // No address for the host: tried again as a line that broke.
      }
      const int code = closed.code;
      tell(std::move(closed));
      if (code != 0 && (code == final_1 || code == final_2)) co_return;
      const auto wait = std::min(500ms * (1 << tries), std::chrono::milliseconds(10s));
      asio::steady_timer timer(executor,
                               std::chrono::duration_cast<std::chrono::milliseconds>(
                                   wait * std::uniform_real_distribution(0.75, 1.25)(random)));
      co_await timer.async_wait(asio::use_awaitable);
    }
  }
};

WebSocket::WebSocket(Url url, int final_code_1, int final_code_2)
    : state_(std::make_shared<State>()) {
  state_->url = std::move(url);
  state_->final_1 = final_code_1;
  state_->final_2 = final_code_2;
  State& s = *state_;
  asio::co_spawn(s.io, s.run(), asio::detached);
  s.thread = std::thread([&s] { s.io.run(); });
}

WebSocket::~WebSocket() {
  state_->io.stop();
  state_->thread.join();
}

void WebSocket::send(std::string text) {
  State& s = *state_;
  asio::post(s.io, [&s, text = std::move(text)]() mutable {
    if (std::holds_alternative<std::monostate>(s.open)) return;
    s.outbox.push_back(std::move(text));
    s.write_next();
  });
}

std::optional<Event> WebSocket::poll() {
  std::lock_guard guard(state_->mutex);
  if (state_->inbox.empty()) return std::nullopt;
  Event event = std::move(state_->inbox.front());
  state_->inbox.pop_front();
  return event;
}

}  // namespace net
