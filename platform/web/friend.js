// A game with a friend over the game's server (docs/protocol.md): making one and its link, the
// seat's token kept by the browser, the line to the server kept up with back-off, the other
// player's moves handed to the program (game/pritel.cpp plays them in on the board), offers,
// resignation, and the line that says whose turn it is. Also the links that carry a position
// or a game (#fen=..., #pdn=...), which need no server: they are opened as "Otevřít PDN" opens.
'use strict';
(function () {
  const $ = id => document.getElementById(id);
  const OPEN_KEY = 'dama-otevrit';
  const SEATS = {white: 1, black: 2};
  const base = new URL('.', window.location.href).href;

  // ---- A position or a game in the link: made the game to open, before the program starts.
  const hash = new URLSearchParams(window.location.hash.slice(1));
  for (const [key, name] of [['fen', 'fen'], ['pdn', 'pdn']]) {
    if (!hash.has(key)) continue;
    try {
      const kept = {name: 'link (' + name + ')', text: hash.get(key)};
      sessionStorage.setItem(OPEN_KEY, JSON.stringify(kept));
    } catch (e) { /* a browser that keeps nothing opens the game it has */ }
    history.replaceState(null, '', window.location.pathname + window.location.search);
  }

  const game = {id: hash.get('game'), token: null, seat: null, state: null, socket: null,
                tries: 0, timer: null, sent: null, closed: false};
  window.damaFriend = game;

  function line(text) {
    const item = $('friend-line');
    item.textContent = text;
    item.hidden = !text;
  }

  function show(id, on) { $(id).hidden = !on; }

  const tokenKey = id => 'dama-pritel-' + id;
  function keepToken(id, token) {
    try {
      localStorage.setItem(tokenKey(id), token);
    } catch (e) { /* kept for this page only */ }
  }
  function keptToken(id) {
    try {
      return localStorage.getItem(tokenKey(id));
    } catch (e) {
      return null;
    }
  }

  async function api(path, body) {
    const response = await fetch(base + 'api/' + path, {method: 'POST',
      headers: {'Content-Type': 'application/json'}, body: JSON.stringify(body || {})});
    const answer = await response.json().catch(() => ({}));
    if (!response.ok)
      throw Object.assign(new Error(answer.message || response.statusText), {code: answer.error});
    return answer;
  }

  // ---- Making a game

  // The panel's style and mode with its minutes, and the board's position, as the defaults.
  let panel = null;
  $('friend-button').addEventListener('click', () => {
    if (window.Module && Module.calledRun) {
      // Called straight, not through ccall: the program is parked in a wait, which ccall
      // would take for this call's own and answer later.
      const [style, minutes, position] = UTF8ToString(Module._dama_panel()).split(' ');
      panel = {style, minutes: Number(minutes), position};
      $('friend-style').value = panel.style;
      $('friend-tournament').checked = panel.minutes > 0;
      if (panel.minutes > 0) $('friend-minutes').value = panel.minutes;
    }
    $('friend').showModal();
  });
  $('friend-cancel').addEventListener('click', () => $('friend').close());
  $('friend-form').addEventListener('submit', async event => {
    event.preventDefault();
    const tournament = $('friend-tournament').checked;
    const body = {style: $('friend-style').value, side: $('friend-side').value,
                  minutes: tournament ? Number($('friend-minutes').value) : 0,
                  name: $('friend-name').value.trim()};
    if ($('friend-here').checked && panel) body.position = panel.position;
    try {
      const made = await api('games', body);
      keepToken(made.game, made.token);
      $('friend').close();
      // The page itself under the game's link: reloaded, it plays the new game from its start.
      window.location.hash = 'game=' + made.game;
      window.location.reload();
    } catch (e) {
      $('friend-error').textContent =
        'Hru nelze založit. · The game cannot be made. (' + e.message + ')';
    }
  });

  // A link that opens the position on the board on any copy of the page, with no server.
  $('friend-position').addEventListener('click', () => {
    if (!panel) return;
    const link = base + '#fen=' + encodeURIComponent(panel.position);
    $('friend-position').dataset.link = link;
    const done = () => { $('friend-position').textContent = 'Zkopírováno · Copied'; };
    if (navigator.clipboard) navigator.clipboard.writeText(link).then(done, () => {});
  });

  function showLink() {
    const link = base + '#game=' + game.id;
    $('friend-link').value = link;
    show('friend-share', game.state && game.state.free);
  }
  $('friend-copy').addEventListener('click', () => {
    const link = $('friend-link');
    link.select();
    const done = () => { $('friend-copy').textContent = 'Zkopírováno · Copied'; };
    if (navigator.clipboard)
      navigator.clipboard.writeText(link.value).then(done, () => document.execCommand('copy'));
    else if (document.execCommand('copy')) done();
  });

  // ---- The game as the server holds it, handed to the program

  function toProgram(connected) {
    const s = game.state;
    if (!s || !window.Module || !Module.calledRun) return;
    const clock = s.clock || {white: 0, black: 0};
    const result = s.result || {result: '', reason: ''};
    const text = [
      [SEATS[game.seat] || 0, s.style === 'zrava' ? 36 : 11, s.minutes || 0,
       Math.round(clock.white), Math.round(clock.black), s.result ? 1 : 0,
       connected ? 1 : 0].join(' '),
      s.position || 'start',
      (result.result + ' ' + result.reason).trim(),
      s.moves.map(path => path.join('')).join(' ')].join('\n');
    // Only kept by the program, which takes it up at its next wait, so nothing waits for the
    // answer (ccall would leave it for later while the program is parked).
    Module.ccall('dama_pritel', null, ['string'], [text]);
    tell();
  }

  const SIDE_CZ = {white: 'bílý', black: 'černý'};
  function tell() {
    const s = game.state;
    if (!s) return;
    const other = game.seat === 'white' ? 'black' : 'white';
    const parts = [];
    if (s.result) {
      const won = s.result.result === '1-0' ? 'white' : s.result.result === '0-1' ? 'black' : null;
      const reasons = {time: 'čas · time', resigned: 'vzdáno · resigned',
                       agreed: 'dohoda · agreed',
                       repetition: 'opakování · repetition', no_moves: 'konec tahů · no moves',
                       limit: 'tisíc tahů · 1000 moves'};
      parts.push(won === null ? 'Remíza · Draw' : won === game.seat ? 'Vyhráli jste · You won'
                 : game.seat === 'watcher' ? 'Vyhrál ' + SIDE_CZ[won] + ' · ' + won + ' won'
                 : 'Prohráli jste · You lost');
      parts.push('(' + (reasons[s.result.reason] || s.result.reason) + ')');
    } else if (game.seat === 'watcher') {
      parts.push('Díváte se · Watching; na tahu ' + SIDE_CZ[s.turn] + ' · ' + s.turn +
                 ' to move');
    } else if (s.turn === game.seat) {
      parts.push('Jste na tahu (' + SIDE_CZ[game.seat] + ') · Your move');
    } else {
      parts.push('Na tahu je soupeř · Your friend\'s move');
    }
    if (!s.result && game.seat !== 'watcher' && s.present && !s.present[other] && !s.free)
      parts.push('Soupeř je pryč · Your friend is away');
    if (!game.socket || game.socket.readyState !== WebSocket.OPEN)
      parts.push('Spojení se obnovuje… · Reconnecting…');
    if (game.note) parts.push(game.note);
    line(parts.join(' — '));
    document.body.dataset.friend = s.result ? 'over' : s.turn === game.seat ? 'mine' : 'theirs';
    const playing = !s.result && game.seat !== 'watcher';
    show('friend-actions', playing);
    $('friend-takeback').hidden = !playing || s.minutes > 0;
    const offer = s.offer && s.offer.by !== game.seat && playing ? s.offer : null;
    show('friend-offer', !!offer);
    if (offer) {
      $('friend-offer-text').textContent = offer.kind === 'draw'
        ? 'Soupeř nabízí remízu. · Your friend offers a draw.'
        : 'Soupeř chce vzít tah zpět. · Your friend asks to take a move back.';
    }
    showLink();
  }

  // ---- The line to the server

  function send(message) {
    if (game.socket && game.socket.readyState === WebSocket.OPEN)
      game.socket.send(JSON.stringify(message));
  }

  function connect() {
    clearTimeout(game.timer);
    const url = base.replace(/^http/, 'ws') + 'ws';
    const socket = new WebSocket(url);
    game.socket = socket;
    socket.onopen = () => {
      game.tries = 0;
      game.heard = Date.now();
      socket.send(JSON.stringify(game.token ? {t: 'hello', game: game.id, token: game.token}
                                            : {t: 'hello', game: game.id}));
    };
    socket.onmessage = event => {
      game.heard = Date.now();
      let m;
      try {
        m = JSON.parse(event.data);
      } catch (e) {
        return;
      }
      receive(m);
    };
    socket.onclose = event => {
      if (game.socket !== socket) return;
      game.socket = null;
      tell();
      if (event.code === 4003 || event.code === 4004) {
        line(event.code === 4004
          ? 'Tato hra na serveru není. · The server has no such game.'
          : 'Toto místo ve hře patří jinému. · This seat is someone else\'s.');
        return;
      }
      // Offline, the browser's 'online' event calls again. Else 0.5 s, 1 s, 2 s, 4 s, then
      // every 10 s, each varied by up to a quarter.
      if (navigator.onLine === false) return;
      const wait = Math.min(500 * 2 ** game.tries, 10000) * (0.75 + Math.random() / 2);
      game.tries = Math.min(game.tries + 1, 5);
      game.timer = setTimeout(connect, wait);
    };
  }
  // Back on the network: the line is tried at once. A page left (closed, or kept by the
  // browser for going back) says goodbye, so that the friend sees it away at once, and one shown
  // again from the browser's keeping connects again.
  window.addEventListener('online', () => { if (!game.socket && game.id) connect(); });
  window.addEventListener('offline', () => { if (game.socket) game.socket.close(1000); });
  // A line that died without a word (a cable pulled) is seen by the server's silence: it pings
  // every 15 s, and the page asks for a pong every 10 s.
  setInterval(() => {
    const socket = game.socket;
    if (!socket || socket.readyState !== WebSocket.OPEN) return;
    if (Date.now() - game.heard > 35000) socket.close(1000);
    else send({t: 'ping'});
  }, 10000);
  window.addEventListener('pagehide', () => {
    clearTimeout(game.timer);
    const socket = game.socket;
    game.socket = null;
    if (socket) socket.close(1000);
  });
  window.addEventListener('pageshow', event => {
    if (event.persisted && game.id && game.state) connect();
  });

  function receive(m) {
    const s = game.state;
    if (m.t !== 'presence' && m.t !== 'pong') game.note = '';
    if (m.t === 'state') {
      game.seat = m.seat;
      game.state = m;
    } else if (!s) {
      return;
    } else if (m.t === 'moved') {
      if (m.n === s.moves.length + 1) s.moves.push(m.path);
      s.turn = m.turn;
      s.clock = m.clock;
      s.offer = null;
    } else if (m.t === 'takeback') {
      s.moves.length = Math.min(s.moves.length, m.n);
      s.turn = m.turn;
      s.clock = m.clock;
      s.offer = null;
    } else if (m.t === 'end') {
      s.result = {result: m.result, reason: m.reason};
      s.turn = null;
      s.offer = null;
    } else if (m.t === 'offer') {
      s.offer = {kind: m.kind, by: m.by};
    } else if (m.t === 'answer') {
      s.offer = null;
      if (!m.accept && m.by !== game.seat) game.note = 'Soupeř odmítl. · Your friend said no.';
    } else if (m.t === 'presence') {
      s.present = {white: m.white, black: m.black};
      if (m.white && m.black) s.free = false;
    } else if (m.t === 'names') {
      s.names = {white: m.white, black: m.black};
      s.free = false;
    } else if (m.t === 'pong') {
      return;
    } else if (m.t === 'error') {
      console.warn('server:', m.code, m.message);
      return;
    } else {
      return;
    }
    if (['state', 'moved', 'takeback', 'end'].includes(m.t)) toProgram(m.t === 'state');
    else tell();
  }

  // The player's own move, from the program.
  function ownMove(n, path) {
    send({t: 'move', n, path});
  }

  $('friend-draw').addEventListener('click', () => send({t: 'offer', kind: 'draw'}));
  $('friend-takeback').addEventListener('click', () => send({t: 'offer', kind: 'takeback'}));
  $('friend-resign').addEventListener('click', () => {
    if (window.confirm('Opravdu se vzdát? · Really resign?')) send({t: 'resign'});
  });
  for (const [id, accept] of [['friend-yes', true], ['friend-no', false]]) {
    $(id).addEventListener('click', () => {
      const offer = game.state && game.state.offer;
      if (offer) send({t: 'answer', kind: offer.kind, accept});
    });
  }

  // The PDN with both players' names and the server's result, for the page's download.
  game.pdn = text => {
    const s = game.state;
    if (!s || !text) return text;
    const tag = (name, value) => {
      const clean = value.replace(/["\\]/g, '');
      text = text.replace(new RegExp('\\[' + name + ' "[^"]*"\\]'),
                          '[' + name + ' "' + clean + '"]');
    };
    const names = s.names || {};
    tag('White', names.white || '?');
    tag('Black', names.black || '?');
    tag('Event', s.minutes > 0 ? 'Tournament game' : 'Casual game');
    if (s.result) {
      tag('Result', s.result.result);
      text = text.replace(/(\s)(\*|1-0|0-1|1\/2-1\/2)\s*$/, '$1' + s.result.result + '\n');
    }
    return text;
  };

  // ---- Starting: the seat this browser holds, else the free one, else watching.

  async function start() {
    // The page's own line and buttons speak of a game on one device: this one has its own.
    $('friend-section').hidden = false;
    for (const id of ['state', 'play']) if ($(id)) $(id).style.display = 'none';
    game.token = keptToken(game.id);
    if (!game.token) {
      try {
        const joined = await api('games/' + game.id + '/join', {name: ''});
        game.token = joined.token;
        keepToken(game.id, joined.token);
      } catch (e) {
        if (e.code === 'no_game') {
          line('Tato hra na serveru není. · The server has no such game.');
          return;
        }
        // The seat is taken (or the server away): this page watches, or tries again later.
      }
    }
    line('Připojuji se… · Connecting…');
    connect();
  }

  game.start = () => {
    Module.onFriendMove = ownMove;
    if (game.id) start();
  };
  game.ready = () => toProgram(true);  // once the program runs
})();
