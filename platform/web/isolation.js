// The computer's threads on the page. The program is built for threads, which need a page
// isolated from other sites (shared memory); a static host gets the headers for it from the
// service worker (sw.js), so a first visit reloads itself once, before the program starts, when
// the worker can run. The computer then thinks on every core the browser offers. Without
// isolation the same program runs on one thread in memory of its own, and the page says so.
'use strict';
const DamaIsolation = (function () {
  const isolated = self.crossOriginIsolated === true;
  const cores = Math.max(1, Math.floor(navigator.hardwareConcurrency) || 1);
  // The memory a program on one thread is given: emscripten's start (16 MiB, the least the
  // program asks for) and the most it may grow to (2 GiB).
  const START_PAGES = 256, MOST_PAGES = 32768;
  // How long a first visit waits for the service worker before it plays on one thread.
  const WAIT_MS = 15000;
  // When the page last loaded itself again for the worker, and how long that holds: a page the
  // worker still does not serve then plays on one thread rather than loading again and again.
  const TRIED = 'dama-izolace', TRIED_MS = 60000;

  function leb(bytes, at) {
    let value = 0, shift = 0, byte;
    do {
      byte = bytes[at.i++];
      value += (byte & 0x7f) * 2 ** shift;
      shift += 7;
    } while (byte & 0x80);
    return value;
  }

  // The program's bytes with its memory import made an unshared one: the limits' flag byte
  // loses its shared bit, the length of everything stays. Atomic accesses to unshared memory
  // are plain ones, and one thread waits on nothing.
  function unshared(buffer) {
    const bytes = ArrayBuffer.isView(buffer)
      ? new Uint8Array(buffer.buffer, buffer.byteOffset, buffer.byteLength)
      : new Uint8Array(buffer);
    const at = {i: 8};
    while (at.i < bytes.length) {
      const id = bytes[at.i++];
      const size = leb(bytes, at), end = at.i + size;
      if (id === 2) {
        for (let n = leb(bytes, at); n > 0; --n) {
          for (let name = 0; name < 2; ++name) {
            const length = leb(bytes, at);
            at.i += length;
          }
          const kind = bytes[at.i++];
          if (kind === 0) {
            leb(bytes, at);
          } else if (kind === 1 || kind === 2) {
            if (kind === 1) at.i++;  // the table's element type
            const flags = bytes[at.i];
            if (kind === 2) {
              bytes[at.i] = flags & ~2;
              at.i++;
              if (leb(bytes, at) > START_PAGES)
                throw new Error('dama.wasm: more start memory than ' + START_PAGES + ' pages');
              return bytes;
            }
            at.i++;
            leb(bytes, at);
            if (flags & 1) leb(bytes, at);
          } else {
            at.i += 2;  // a global's type and mutability
          }
        }
      }
      at.i = end;
    }
    throw new Error('dama.wasm: no memory import');
  }

  // Sets the emscripten module up for the page as it is: the threads' workers made in advance,
  // or one thread in unshared memory.
  function prepare(module) {
    module.threadPool = isolated ? cores : 0;
    if (isolated) return;
    module.wasmMemory = new WebAssembly.Memory({initial: START_PAGES, maximum: MOST_PAGES});
    module.preRun = [].concat(module.preRun || [], () => { ENV.DAMA_THREADS = '1'; });
    // The runtime tells shared memory apart by its type, which a page that is not isolated
    // does not have: nothing is of this one.
    if (typeof SharedArrayBuffer === 'undefined')
      self.SharedArrayBuffer = function SharedArrayBuffer() {};
  }

  function once() {
    try {
      const now = Date.now(), last = Number(localStorage.getItem(TRIED));
      if (last > now - TRIED_MS && last <= now) return false;
      localStorage.setItem(TRIED, String(now));
      return true;
    } catch (e) {
      return false;  // a load the page cannot remember could come again and again
    }
  }

  // Resolves when the program may start: at once when the page is isolated or cannot be, or
  // when the service worker is not ready in time. A page the worker does not serve yet (a
  // first visit, or a reload that passed the worker by) loads itself again instead, once the
  // worker is ready. note(id, text) shows a line in the page's status.
  function ready(note) {
    if (isolated) return Promise.resolve();
    const oneThread = () => note('threads',
      'Počítač přemýšlí na jednom vlákně: prohlížeč stránce víc nedovolí. · ' +
      'The computer thinks on one thread: the browser allows the page no more.');
    const unserved = window.location.protocol !== 'file:' && 'serviceWorker' in navigator &&
                  !navigator.serviceWorker.controller && self.isSecureContext;
    if (!unserved) {
      oneThread();
      return Promise.resolve();
    }
    return navigator.serviceWorker.getRegistration().then(known => {
      if (!once()) return oneThread();
      return new Promise(resolve => {
        let started = false;
        const playOn = () => {
          if (started) return;
          started = true;
          oneThread();
          resolve();
        };
        // Also when the reload does not come.
        setTimeout(playOn, WAIT_MS);
        // Loaded again as a new navigation, which the worker serves (a reload may pass it by).
        const again = () => window.location.replace(window.location.href);
        if (known && known.active) again();
        else navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready)
          .then(again, playOn);
      });
    }).catch(oneThread);
  }

  return {isolated, threads: isolated ? cores : 1, prepare, ready,
          wasm: buffer => isolated ? buffer : unshared(buffer)};
})();
