// A client of a WebSocket server and its small HTTP interface: text messages in and out over a
// line kept up on a thread of its own, which connects again after a drop with growing waits.
// https and wss go over TLS, to a server whose certificate the system's trusted ones vouch for
// and which names the address's host; there is no way around that check.
#pragma once
#include <memory>
#include <optional>
#include <string>

namespace net {

struct Url {
  bool secure = false;           // https or wss
  std::string host, port, path;  // path from its "/", fragment left off
};
// "http://host:port/path#fragment", the https, ws and wss forms; nullopt when it is none.
std::optional<Url> parse_url(const std::string& text);

struct HttpAnswer {
  int status = 0;  // 0 when no answer came; then body says why
  std::string body;
};
// A POST of a JSON body, answered within ten seconds; a refused certificate is told in body
// ("the certificate of HOST is refused: WHY").
HttpAnswer post_json(const Url& url, const std::string& body);

// What the line brings, taken in order by the program's own thread.
struct Event {
  enum Kind { kOpen, kMessage, kClosed } kind;
  std::string text;  // the message; at a close, a refused certificate as post_json tells it
  int code = 0;      // the close code, 0 for a line that broke or never came up
};

class WebSocket {
 public:
  // Connects at once and again after every drop (0.5 s, 1 s, 2 s, 4 s, then every 10 s,
  // each varied by up to a quarter), but after a close with one of the final codes.
  WebSocket(Url url, int final_code_1, int final_code_2);
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  // Sent while the line is up; dropped otherwise (the program sends again what matters).
  void send(std::string text);
  std::optional<Event> poll();  // the next event, without waiting

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace net
