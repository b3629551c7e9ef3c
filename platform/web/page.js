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
    const init = {bubbles: true, cancelable: true, button, buttons: button === 2 ? 2 : 1,
                  clientX: box.left + (x + 0.5) * box.width / WIDTH,
                  clientY: box.top + (y + 0.5) * box.height / HEIGHT};
    canvas.dispatchEvent(new MouseEvent('mousemove', init));
    canvas.dispatchEvent(new MouseEvent('mousedown', init));
    setTimeout(() => canvas.dispatchEvent(new MouseEvent('mouseup', {...init, buttons: 0})), 80);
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
    if (!touch.slipped) pressAt(event.timeStamp - touch.since >= LONG_PRESS_MS ? 2 : 0, touch.x, touch.y);
    touch = null;
  }, {passive: false});

  canvas.addEventListener('touchcancel', () => { touch = null; });

  // The right button is the game's; a click gives the game the keys.
  canvas.addEventListener('contextmenu', event => event.preventDefault());
  canvas.addEventListener('mousedown', () => canvas.focus());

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

  $('help-button').addEventListener('click', () => $('help').showModal());

  function setPdn(text) {
    state.pdn = text;
    const moves = text.indexOf('\n\n');
    $('moves').textContent = moves < 0 ? '' : text.slice(moves + 2).trim();
    $('moves').scrollTop = $('moves').scrollHeight;
    $('download').disabled = !text;
  }

  $('download').addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([state.pdn], {type: 'application/octet-stream'}));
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
      if (file.size > LONGEST_PDN) {
        showOpen('Soubor je na partii příliš dlouhý. · The file is too long for a game.');
        return;
      }
      name = file.name;
      text = await file.text();
    }
    if (!text.trim()) {
      showOpen('Vyberte soubor nebo napište pozici. · Choose a file or type a position.');
      return;
    }
    try {
      sessionStorage.setItem(OPEN_KEY, JSON.stringify({name, text}));
    } catch (e) {
      showOpen('Prohlížeč nedovolí stránce nic si uschovat. · The browser lets the page keep nothing.');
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
      note('opened', 'Otevřeno: ' + name + ' · Opened');
    }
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
      fetchWithProgress('dama.wasm')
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
      keepOffline();
    },
    // Every save of a move, while the game stands between moves.
    onSaved: () => {
      state.saveFailed = false;
      note('save', '');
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

  async function fetchWithProgress(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status + ' ' + response.statusText);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total) return response.arrayBuffer();
    const reader = response.body.getReader();
    const bytes = new Uint8Array(total);
    let got = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      if (got + value.length > total) throw new Error(url + ': longer than announced');
      bytes.set(value, got);
      got += value.length;
      const percent = Math.floor(100 * got / total);
      $('loading-bar').max = 100;
      $('loading-bar').value = percent;
      $('loading-text').textContent = 'Načítám hru… ' + percent + ' % · Loading the game… ' + percent + ' %';
    }
    return bytes.buffer.slice(0, got);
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

  const program = document.createElement('script');
  program.src = 'dama.js';
  program.onerror = () => cannotLoad('dama.js');
  DamaIsolation.prepare(Module);
  DamaIsolation.ready(note).then(() => document.body.appendChild(program));

})();
