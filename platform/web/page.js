// The page around the game: the screen fitted to the window, touch turned into the game's
// mouse, the loading line and a plain word for every failure, the help, the sound switch, the
// move list and the game in and out as PDN.
'use strict';
(function () {
  const $ = id => document.getElementById(id);
  const canvas = $('screen');
  const WIDTH = 640, HEIGHT = 480;
  const output = [];
  const state = {pdn: '', saveFailed: false, kept: true, started: false, updating: false};

  // ---- Messages

  function note(id, text) {
    let item = document.getElementById('status-' + id);
    if (!text) {
      if (item) item.remove();
      return;
    }
    if (!item) {
      item = document.createElement('li');
      item.id = 'status-' + id;
      $('status').appendChild(item);
    }
    item.textContent = text;
  }

  // A message over the page, Czech with an English line, and one button: what it says and does.
  function tell(czech, english, detail, button, action) {
    $('loading').hidden = true;
    $('message-text').textContent = czech;
    $('message-english').textContent = english;
    $('message-output').textContent = detail || '';
    const again = $('again');
    again.textContent = button;
    again.onclick = action;
    $('message').hidden = false;
    again.focus();
  }

  const reload = () => window.location.reload();

  function cannotLoad(detail) {
    if (state.started) return;
    state.started = true;
    tell('Hru se nepodařilo načíst. Zkontrolujte připojení a načtěte stránku znovu.',
         'The game could not be loaded. Check the connection and load the page again.',
         detail, 'Načíst znovu · Reload', reload);
  }

  // ---- The screen fitted to the window

  // The controls take a strip of this many CSS pixels beside the game, or under it on a tall
  // screen, whichever leaves the game larger.
  const SIDE = 180, BELOW = 120;

  // The largest scale at which the whole screen fits; a whole number of device pixels a
  // pixel when that is at least 85 % of it, so that most windows keep every pixel square.
  function scaleFor(width, height) {
    const ratio = window.devicePixelRatio || 1;
    const fits = Math.max(0.1, Math.min(width / WIDTH, height / HEIGHT));
    const whole = Math.floor(fits * ratio);
    return whole >= 1 && whole >= 0.85 * fits * ratio ? whole / ratio : fits;
  }

  function fit() {
    const width = window.innerWidth, height = window.innerHeight;
    const beside = scaleFor(width - SIDE, height), below = scaleFor(width, height - BELOW);
    const scale = Math.max(beside, below);
    document.body.classList.toggle('below', below > beside);
    canvas.style.width = WIDTH * scale + 'px';
    canvas.style.height = HEIGHT * scale + 'px';
    // Shrunk below one device pixel a pixel, nearest-neighbour sampling would drop lines.
    canvas.classList.toggle('smooth', scale * (window.devicePixelRatio || 1) < 1);
    $('turn').hidden = !(height > width && width < 700);
  }
  window.addEventListener('resize', fit);
  fit();

  // ---- Touch: a tap is the left button, a long press (held half a second) the right one

  const LONG_PRESS_MS = 500, SLIP = 16, REACH = 22;  // CSS pixels: a finger's slip and reach
  let touch = null;

  // Where the game's pointer was last put by the page or the mouse, in the game's pixels (the
  // game starts it there).
  const pointerAt = {x: 600, y: 210};

  // The pointer moved to (x, y) of the game's screen, and with a button given pressed and let go.
  function pressGame(button, x, y) {
    const box = canvas.getBoundingClientRect();
    pointerAt.x = x;
    pointerAt.y = y;
    const init = {bubbles: true, cancelable: true, button: button || 0,
                  buttons: button === 2 ? 2 : 1,
                  clientX: box.left + (x + 0.5) * box.width / WIDTH,
                  clientY: box.top + (y + 0.5) * box.height / HEIGHT};
    canvas.dispatchEvent(new MouseEvent('mousemove', {...init, buttons: 0}));
    if (button === undefined) return;
    canvas.dispatchEvent(new MouseEvent('mousedown', init));
    setTimeout(() => canvas.dispatchEvent(new MouseEvent('mouseup', {...init, buttons: 0})), 80);
  }

  // A press and release of a button at the client point, snapped onto a panel button within
  // a finger's reach (the game's own hit boxes stay what the mouse sees).
  function pressAt(button, clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    let x = Math.min(WIDTH - 1, Math.max(0, Math.floor((clientX - box.left) * WIDTH / box.width)));
    let y = Math.min(HEIGHT - 1, Math.max(0, Math.floor((clientY - box.top) * HEIGHT / box.height)));
    if (button === 0 && Module.calledRun) {
      // Called straight, not through ccall: the program is parked in a wait, which ccall
      // would take for this call's own.
      const snapped = Module._dama_dotyk(x, y, Math.round(REACH * WIDTH / box.width));
      x = snapped >> 16;
      y = snapped & 0xffff;
    }
    Module.lastTap = {x, y, button};  // where the game was pressed, in its own pixels
    pressGame(button, x, y);
  }

  // Told apart by the events' own times, so that a page busy with the computer's thought
  // cannot turn a tap into a long press.
  canvas.addEventListener('touchstart', event => {
    event.preventDefault();
    canvas.focus();
    if (touch || event.changedTouches.length === 0) return;
    const t = event.changedTouches[0];
    touch = {id: t.identifier, x: t.clientX, y: t.clientY, since: event.timeStamp, slipped: false};
  }, {passive: false});

  function ownTouch(event) {
    return touch && Array.from(event.changedTouches).find(t => t.identifier === touch.id);
  }

  canvas.addEventListener('touchmove', event => {
    event.preventDefault();
    const t = ownTouch(event);
    if (t && Math.hypot(t.clientX - touch.x, t.clientY - touch.y) > SLIP) touch.slipped = true;
  }, {passive: false});

  canvas.addEventListener('touchend', event => {
    event.preventDefault();
    if (!ownTouch(event)) return;
    if (!touch.slipped) {
      if (Module.calledRun && !Module._web_takes_presses() && !(Module._dama_stav() & 4)) {
        skipIntro();  // the intro ends at a key only; a tap is a finger's key
      } else {
        pressAt(event.timeStamp - touch.since >= LONG_PRESS_MS ? 2 : 0, touch.x, touch.y);
      }
      // A finger leaves no hand behind where it tapped.
      if (Module.calledRun) Module._web_hide_pointer(1);
    }
    touch = null;
  }, {passive: false});

  canvas.addEventListener('touchcancel', () => { touch = null; });

  // The right button is the game's; a click gives the game the keys.
  canvas.addEventListener('contextmenu', event => event.preventDefault());
  canvas.addEventListener('mousedown', () => canvas.focus());
  canvas.addEventListener('mousemove', event => {
    if (!event.isTrusted) return;
    const box = canvas.getBoundingClientRect();
    pointerAt.x = Math.floor((event.clientX - box.left) * WIDTH / box.width);
    pointerAt.y = Math.floor((event.clientY - box.top) * HEIGHT / box.height);
    if (Module.calledRun) Module._web_hide_pointer(0);
  });

  function skipIntro() {
    window.dispatchEvent(new KeyboardEvent('keydown', {key: ' ', code: 'Space', bubbles: true}));
  }

  // ---- Keys alone: the arrows move the hand square by square and onto the panel's buttons,
  // Enter or the space bar is the left button, Backspace the right. Only while the game waits
  // for a press: in the intro and in the computer's thought every key stays the game's.

  const ARROWS = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
  canvas.addEventListener('keydown', event => {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (!Module.calledRun || !Module._web_takes_presses()) return;
    let button;
    if (ARROWS[event.key]) {
      const [dx, dy] = ARROWS[event.key];
      const to = Module._dama_sipka(pointerAt.x, pointerAt.y, dx, dy);
      Module._web_hide_pointer(0);
      pressGame(undefined, to >> 16, to & 0xffff);
    } else if (event.key === 'Enter' || event.key === ' ') {
      button = 0;
    } else if (event.key === 'Backspace') {
      button = 2;
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
    if (button !== undefined && !event.repeat) {
      Module._web_hide_pointer(0);
      pressGame(button, pointerAt.x, pointerAt.y);
    }
  });

  // ---- The page's controls

  function setSilent(silent) {
    Module.silent = silent;
    if (silent && Module.speaker) Module.speaker.gain.gain.value = 0;
    const button = $('sound');
    button.setAttribute('aria-pressed', String(!silent));
    button.textContent = silent ? 'Zvuk vypnutý' : 'Zvuk zapnutý';
    try {
      localStorage.setItem('dama-zvuk', silent ? 'vypnuto' : 'zapnuto');
    } catch (e) { /* a browser that keeps nothing forgets the switch */ }
  }
  $('sound').addEventListener('click', () => setSilent(!Module.silent));

  $('full').addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().then(() => {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
      }, () => {});
    }
  });
  document.addEventListener('fullscreenchange', () => {
    $('full').textContent = document.fullscreenElement ? 'Zpět do okna' : 'Celá obrazovka';
  });

  // Opened at its top, whatever control it has.
  $('help-button').addEventListener('click', () => {
    $('help').showModal();
    $('help-title').focus();
    $('help').scrollTop = 0;
  });

  // The move text with a line broken only between moves, a move number kept with its move.
  function setPdn(text) {
    state.pdn = text;
    const at = text.indexOf('\n\n');
    const moves = at < 0 ? '' : text.slice(at + 2).trim();
    const list = $('moves');
    list.replaceChildren();
    const parts = moves.split(/(\s+)/);
    for (let i = 0; i < parts.length; i += 2) {
      let word = parts[i];
      if (/^\d+\.$/.test(word) && i + 2 < parts.length) {
        word += parts[i + 1] + parts[i + 2];
        i += 2;
      }
      const span = document.createElement('span');
      span.textContent = word;
      list.append(span);
      if (i + 1 < parts.length) list.append(parts[i + 1]);
    }
    list.scrollTop = list.scrollHeight;
    $('download').disabled = !text;
    showState();
  }

  $('download').addEventListener('click', () => {
    const link = document.createElement('a');
    const pdn = window.damaFriend ? window.damaFriend.pdn(state.pdn) : state.pdn;
    link.href = URL.createObjectURL(new Blob([pdn], {type: 'application/octet-stream'}));
    link.download = 'dama.pdn';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  });

  // A game to open is kept over a reload and made the stored game before the program starts,
  // so the game in progress is never touched behind its back.
  const OPEN_KEY = 'dama-otevrit', LONGEST_PDN = 1 << 20;
  function showOpen(error, text) {
    $('open-error').textContent = error || '';
    if (text !== undefined) $('open-text').value = text;
    if (!$('open').open) $('open').showModal();
  }
  $('open-button').addEventListener('click', () => showOpen(''));
  $('open-cancel').addEventListener('click', () => $('open').close());
  $('open-form').addEventListener('submit', async event => {
    event.preventDefault();
    const file = $('open-file').files[0];
    let name = 'text', text = $('open-text').value;
    if (file) {
      if (file.size === 0) {
        showOpen(file.name + ': soubor je prázdný. · ' + file.name + ': the file is empty.');
        return;
      }
      if (file.size > LONGEST_PDN) {
        showOpen(file.name + ': soubor je na partii příliš dlouhý (nejvýš 1 MiB). · ' + file.name +
                 ': the file is too long for a game (1 MiB at most).');
        return;
      }
      name = file.name;
      try {
        const bytes = new Uint8Array(await file.arrayBuffer());
        if (bytes.includes(0)) throw new Error('a zero byte');
        text = new TextDecoder('utf-8', {fatal: true}).decode(bytes);
      } catch (e) {
        showOpen(file.name + ': soubor není text, partie PDN je text. · ' + file.name +
                 ': the file is not text, and a PDN game is.');
        return;
      }
    } else if (text.length > LONGEST_PDN) {
      showOpen('Text je na partii příliš dlouhý (nejvýš 1 MiB). · ' +
               'The text is too long for a game (1 MiB at most).');
      return;
    }
    if (!text.trim()) {
      showOpen(file ? file.name + ': v souboru je jen mezera. · ' + file.name +
                      ': the file holds only blanks.'
                    : 'Vyberte soubor nebo napište pozici. · Choose a file or type a position.');
      return;
    }
    try {
      sessionStorage.setItem(OPEN_KEY, JSON.stringify({name, text}));
    } catch (e) {
      showOpen('Prohlížeč nedovolí stránce hru předat: ' + e.name + '. · ' +
               'The browser does not let the page pass the game on: ' + e.name + '.');
      return;
    }
    reload();
  });

  async function openKept() {
    let kept = null;
    try {
      kept = JSON.parse(sessionStorage.getItem(OPEN_KEY));
      sessionStorage.removeItem(OPEN_KEY);
    } catch (e) {
      return;
    }
    if (!kept || typeof kept.text !== 'string') return;
    const name = String(kept.name || 'text');
    FS.writeFile('/tmp/otevrit', kept.text);
    const error = await askBeforeStart('dama_otevri', 'string', ['string', 'string'], ['/tmp/otevrit', name]);
    FS.unlink('/tmp/otevrit');
    if (error) {
      showOpen('Tuto partii nelze otevřít, hraje se dál rozehraná. · This game cannot be opened; ' +
               'the game in progress goes on.\n' + error, name === 'text' ? kept.text : '');
    } else {
      note('opened', 'Otevřeno: ' + name + ' · Opened');  // until the first save
    }
    // The page itself started the program again: the intro has been seen.
    setTimeout(skipIntro, 0);
  }

  // Kept for offline use, once the game runs (so that its own loading has the line to itself);
  // a new build waits until the page asks for it, so that no page ever runs a mix of two
  // builds' files.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(registration => {
      const offer = worker => {
        if (!navigator.serviceWorker.controller) return;
        const item = document.createElement('button');
        item.type = 'button';
        item.textContent = 'Nová verze hry: načíst · New version: load it';
        item.addEventListener('click', () => {
          state.updating = true;
          worker.postMessage('activate');
        });
        note('update', ' ');
        $('status-update').replaceChildren(item);
      };
      const watch = worker => worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') offer(worker);
      });
      if (registration.waiting) offer(registration.waiting);
      if (registration.installing) watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
      // Looked for at every start, not only when the browser thinks of it.
      registration.update().catch(() => {});
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (state.updating) reload();
      });
    }, () => {});
  }
  // ---- One game in one tab: the tab that plays holds a lock of the site; another tab says
  // that the game is open elsewhere and takes it over only when asked, after which the first
  // one saves nothing more.

  const LOCK = 'dama-hra ' + location.pathname.replace(/[^/]*$/, '');
  function playInOneTab(start) {
    if (!navigator.locks) {
      start();
      return;
    }
    const held = new Promise(() => {});
    // Taken by another tab (AbortError): nothing more is kept here. A lock the browser cannot
    // give for another reason leaves the page to play as it would without locks.
    const lost = error => {
      if (error && error.name !== 'AbortError') {
        start();
        return;
      }
      Module.storageless = true;
      state.started = true;
      tell('Hru teď hraje jiná karta; tady se už nic neuloží.',
           'Another tab plays the game now; nothing more is saved here.', '',
           'Hrát tady · Play here', reload);
    };
    const takeOver = () => {
      $('message').hidden = true;
      $('loading').hidden = false;
      state.started = false;
      navigator.locks.request(LOCK, {steal: true}, () => {
        start();
        return held;
      }).catch(lost);
    };
    // A reload's own page may hold the lock a moment longer: asked twice before the offer.
    const ask = tries => navigator.locks.request(LOCK, {ifAvailable: true}, lock => {
      if (!lock) return null;
      start();
      return held;
    }).then(free => {
      if (free !== null) return;
      if (tries > 1) {
        setTimeout(() => ask(tries - 1), 500);
        return;
      }
      state.started = true;
      tell('Hra je otevřená v jiné kartě.', 'The game is open in another tab.', '',
           'Převzít ji sem · Take it over here', takeOver);
    }, lost);
    ask(2);
  }

  // ---- Around the game: a line of what is going on, marks of the chosen piece and the last
  // move over the board, and the page's own copies of the most used panel buttons.

  const PANEL = {'play-new': [535, 154], 'play-back': [535, 194], 'play-pc': [535, 134]};
  for (const [id, [x, y]] of Object.entries(PANEL))
    $(id).addEventListener('click', () => { if (Module.calledRun) pressGame(0, x, y); });

  const RESULTS = {'1-0': 'Vyhrál bílý. · White has won.', '0-1': 'Vyhrál černý. · Black has won.',
                   '1/2-1/2': 'Remíza. · A draw.'};
  let marksOn = false;
  function setMarks(on) {
    marksOn = on;
    $('marks-switch').setAttribute('aria-pressed', String(on));
    try {
      localStorage.setItem('dama-znacky', on ? 'zapnuto' : 'vypnuto');
    } catch (e) { /* forgotten with the page */ }
    showState();
  }
  $('marks-switch').addEventListener('click', () => setMarks(!marksOn));

  function showState() {
    if (!Module.calledRun || !Module._dama_stav) return;
    const packed = Module._dama_stav();
    const side = packed & 3, computer = packed & 4, turned = packed & 8, chosen = packed >> 4;
    const result = (state.pdn.match(/(1-0|0-1|1\/2-1\/2|\*)\s*$/) || [])[1];
    let line = '';
    if (side === 0) line = RESULTS[result] || 'Konec hry. · The game is over.';
    else if (computer) line = 'Počítač přemýšlí… · The computer is thinking…';
    else if (Module._web_takes_presses())
      line = side === 1 ? 'Jste na tahu (bílý). · Your move (White).'
                        : 'Jste na tahu (černý). · Your move (Black).';
    if ($('state').textContent !== line) $('state').textContent = line;
    drawMarks(turned, chosen);
  }

  // A square of the board (index 9 + 8 rank + file, or its name) at its place on the screen.
  function squareBox(file, rank, turned) {
    const column = turned ? 7 - file : file, row = turned ? rank : 7 - rank;
    return [40 + 50 * column, 30 + 50 * row];
  }

  let marksDrawn = '';
  function drawMarks(turned, chosen) {
    const layer = $('marks');
    layer.hidden = !marksOn;
    layer.style.width = canvas.style.width;
    layer.style.height = canvas.style.height;
    layer.style.left = canvas.offsetLeft + 'px';
    layer.style.top = canvas.offsetTop + 'px';
    const moves = state.pdn.slice(state.pdn.indexOf('\n\n') + 2)
      .match(/[a-h][1-8](?:[-x][a-h][1-8])+/g);
    const last = moves ? moves[moves.length - 1] : '';
    const drawn = [marksOn, turned, chosen, last].join(' ');
    if (drawn === marksDrawn) return;
    marksDrawn = drawn;
    const g = layer.getContext('2d');
    g.clearRect(0, 0, WIDTH, HEIGHT);
    if (!marksOn) return;
    const ring = (file, rank, colour, width) => {
      const [x, y] = squareBox(file, rank, turned);
      g.strokeStyle = colour;
      g.lineWidth = width;
      g.strokeRect(x + width / 2, y + width / 2, 50 - width, 50 - width);
    };
    if (last) {
      const squares = last.split(/[-x]/).map(s => [s.charCodeAt(0) - 97, Number(s[1]) - 1]);
      g.setLineDash([6, 4]);
      ring(...squares[0], '#5cf', 3);
      g.setLineDash([]);
      ring(...squares[squares.length - 1], '#5cf', 4);
    }
    if (chosen !== 99) ring((chosen - 9) % 8, Math.floor((chosen - 9) / 8), '#ff0', 5);
  }

  function watchGame() {
    let on = window.matchMedia('(pointer: coarse)').matches;
    try {
      const kept = localStorage.getItem('dama-znacky');
      if (kept) on = kept === 'zapnuto';
    } catch (e) { /* the default */ }
    setMarks(on);
    setInterval(showState, 200);
  }

  // ---- The program

  // A question to the program (game/main/stranka.cpp), answered at once: the program gives the
  // page no turn meanwhile, which would leave the answer for later.
  function ask(name, returns, types, args) {
    Module.asking = (Module.asking || 0) + 1;
    try {
      return Module.ccall(name, returns, types, args);
    } finally {
      Module.asking -= 1;
    }
  }
  // Before the program starts, a question may wait (a save waits for its bytes to be on disk).
  const askBeforeStart = (name, returns, types, args) => Module.ccall(name, returns, types, args, {async: true});

  window.Module = {
    canvas,
    keyPointer: pointerAt,  // where the keys have put the game's pointer, for a look from outside
    silent: false,
    print: text => output.push(text),
    printErr: text => {
      console.warn(text);
      if (/could not be saved/.test(text)) {
        state.saveFailed = true;
        note('save', 'Hru se nepodařilo uložit. Vymažte data této stránky v prohlížeči. · ' +
             'The game could not be saved: clear this site\'s data in the browser.');
      }
    },
    // The program itself, fetched with its progress shown.
    instantiateWasm: (imports, done) => {
      fetchWithProgress('dama.wasm', Number(document.documentElement.dataset.wasmBytes))
        .then(bytes => WebAssembly.instantiate(DamaIsolation.wasm(bytes), imports))
        .then(result => done(result.instance, result.module))
        .catch(error => cannotLoad(String(error && error.message || error)));
      return {};
    },
    noInitialRun: true,
    onRuntimeInitialized: async () => {
      state.started = true;
      $('loading').hidden = true;
      await openKept();
      const stored = await askBeforeStart('dama_pdn_ulozene', 'string', [], []);
      if (stored.startsWith('!')) {
        note('damaged', 'Uložená hra je poškozená, začíná nová hra. · The stored game is damaged; ' +
             'a new game begins. (' + stored.slice(1) + ')');
      } else {
        setPdn(stored);
      }
      canvas.focus();
      Module.callMain([]);
      watchGame();
      if (window.damaFriend) window.damaFriend.ready();
      keepOffline();
    },
    // Every save of a move, while the game stands between moves.
    onSaved: () => {
      state.saveFailed = false;
      note('save', '');
      note('opened', '');
      setPdn(ask('dama_pdn', 'string', [], []));
    },
    onStorage: what => {
      if (what === 'none') {
        state.kept = false;
        note('kept', 'Prohlížeč nic neukládá: hra se po zavření stránky neuchová. · ' +
             'The browser keeps nothing: the game will not be kept when the page is closed.');
      } else if (what === 'mended') {
        note('mended', 'Část uložených dat byla nečitelná a je pryč. · Part of the stored data was ' +
             'unreadable and is gone.');
      } else if (what === 'failed') {
        state.saveFailed = true;
        note('save', 'Hru se nepodařilo uložit do prohlížeče. · The game could not be stored in the browser.');
      }
    },
    onAbort: what => {
      state.started = true;
      tell('Program hry selhal.', 'The game\'s program failed.', String(what || ''), 'Načíst znovu · Reload', reload);
    },
    onGameEnd: status => {
      let czech, english;
      if (status !== 0) {
        czech = 'Hru nelze spustit.';
        english = 'The game cannot start.';
      } else if (state.saveFailed) {
        czech = 'Hra skončila, ale uložit ji nešlo.';
        english = 'The game has ended, but it could not be saved.';
      } else if (!state.kept) {
        czech = 'Hra skončila. Prohlížeč nic neukládá, příště začne nová.';
        english = 'The game has ended. The browser keeps nothing; a new one begins next time.';
      } else {
        czech = 'Hra je uložena. Příště bude pokračovat, kde skončila.';
        english = 'The game is saved and goes on where it ended next time.';
      }
      tell(czech, english, output.join('\n'), 'Hrát znovu', reload);
      document.body.dataset.ended = String(status);
    },
  };

  // The stream gives the bytes decoded, whatever the host sent (a gzip made beforehand, or on
  // the fly), while Content-Length counts them as sent: the decoded size, which the build writes
  // into the page, gives the percentage. Without it only an unencoded length does; else the
  // line counts what has come.
  async function fetchWithProgress(url, decodedBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status + ' ' + response.statusText);
    const encoding = (response.headers.get('Content-Encoding') || 'identity').trim().toLowerCase();
    const sent = encoding === 'identity' ? Number(response.headers.get('Content-Length')) || 0 : 0;
    const total = decodedBytes || sent;
    if (!response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const pieces = [];
    let got = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      pieces.push(value);
      got += value.length;
      showLoading(got, total);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const piece of pieces) {
      bytes.set(piece, at);
      at += piece.length;
    }
    return bytes.buffer;
  }

  function showLoading(got, total) {
    if (total) {
      const percent = Math.min(100, Math.floor(100 * got / total));
      $('loading-bar').max = 100;
      $('loading-bar').value = percent;
      $('loading-text').textContent = 'Načítám hru… ' + percent + ' % · Loading the game… ' + percent + ' %';
    } else {
      const kb = Math.round(got / 1024);
      $('loading-text').textContent =
        'Načítám hru… ' + kb + ' kB · Loading the game… ' + kb + ' kB';
    }
  }

  try {
    setSilent(localStorage.getItem('dama-zvuk') === 'vypnuto');
  } catch (e) {
    setSilent(false);
  }

  if (window.location.protocol === 'file:') {
    state.started = true;
    tell('Stránka otevřená ze souboru hru nespustí: prohlížeč jí nedovolí načíst program. ' +
         'Spusťte ve složce stránky webový server, například „python3 -m http.server 8000“, ' +
         'a otevřete http://127.0.0.1:8000/.',
         'Opened from a file, the page cannot load the game\'s program. Serve its folder, for ' +
         'instance with "python3 -m http.server 8000", and open http://127.0.0.1:8000/.',
         '', 'Zkusit znovu · Try again', reload);
    document.body.dataset.ended = 'file';
    return;
  }

  function loadProgram() {
    if (window.damaFriend) window.damaFriend.start();
    const program = document.createElement('script');
    program.src = 'dama.js';
    program.onerror = () => cannotLoad('dama.js');
    document.body.appendChild(program);
  }
  // Isolated first: a page that loads itself again for it has taken no lock yet.
  DamaIsolation.prepare(Module);
  DamaIsolation.ready(note).then(() => playInOneTab(loadProgram));

})();
