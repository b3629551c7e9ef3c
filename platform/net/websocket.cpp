#include "platform/net/websocket.h"

#include <algorithm>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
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

}  // namespace

HttpAnswer post_json(const Url& url, const std::string& body) {
  if (url.secure) return {0, "https is not spoken here: give the server's own http address"};
  try {
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(10s);
    stream.connect(tcp::resolver(io).resolve(url.host, url.port));
    http::request<http::string_body> request(http::verb::post, url.path, 11);
    request.set(http::field::host, host_header(url));
    request.set(http::field::content_type, "application/json");
    request.body() = body;
    request.prepare_payload();
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    return {static_cast<int>(response.result_int()), response.body()};
  } catch (const boost::system::system_error& e) {
    return {0, e.code().message()};
  }
}

struct WebSocket::State {
  Url url;
  int final_1, final_2;
  asio::io_context io;
  std::thread thread;
  // The io thread's own: the open stream and what waits to be written to it.
  websocket::stream<beast::tcp_stream>* open = nullptr;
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
    if (writing || !open || outbox.empty()) return;
    writing = true;
    open->text(true);
    open->async_write(asio::buffer(outbox.front()), [this](beast::error_code error, size_t) {
      writing = false;
      if (error) return;  // the read sees the broken line and says so
      outbox.pop_front();
      write_next();
    });
  }

  asio::awaitable<void> run() {
    std::mt19937 random{std::random_device{}()};
    for (int tries = 0;; tries = std::min(tries + 1, 5)) {
      int code = 0;
      websocket::stream<beast::tcp_stream> ws(co_await asio::this_coro::executor);
      try {
        tcp::resolver resolver(co_await asio::this_coro::executor);
        const auto found = co_await resolver.async_resolve(url.host, url.port, asio::use_awaitable);
        beast::get_lowest_layer(ws).expires_after(10s);
        co_await beast::get_lowest_layer(ws).async_connect(found, asio::use_awaitable);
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
        if (e.code() == websocket::error::closed) code = ws.reason().code;
      }
      open = nullptr;
      tell({Event::kClosed, "", code});
      if (code != 0 && (code == final_1 || code == final_2)) co_return;
      const auto wait = std::min(500ms * (1 << tries), std::chrono::milliseconds(10s));
      asio::steady_timer timer(co_await asio::this_coro::executor,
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
    if (!s.open) return;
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
