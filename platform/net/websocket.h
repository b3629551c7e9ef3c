// A client of a WebSocket server and its small HTTP interface: text messages in and out over a
// line kept up on a thread of its own, which connects again after a drop with growing waits.
#pragma once
#include <memory>
#include <optional>
#include <string>

namespace net {

struct Url {
  bool secure = false;  // https or wss: not spoken here (a proxy ends TLS in front of a server)
  std::string host, port, path;  // path from its "/", fragment left off
};
// "http://host:port/path#fragment" and the ws forms; nullopt when it is none of them.
std::optional<Url> parse_url(const std::string& text);

struct HttpAnswer {
  int status = 0;  // 0 when no answer came; then body says why
  std::string body;
};
// A POST of a JSON body, answered within ten seconds.
HttpAnswer post_json(const Url& url, const std::string& body);

// What the line brings, taken in order by the program's own thread.
struct Event {
  enum Kind { kOpen, kMessage, kClosed } kind;
  std::string text;  // the message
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
