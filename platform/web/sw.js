// Keeps the site's files for use without the network, all of one build under its version:
// a page is served from one version's files only, and a new build is fetched whole beside the
// old one, waits until a page asks for it, and then removes the old files. Everything it
// serves carries the headers that isolate the page, which the computer's threads need
// (isolation.js): a static host sends none of them.
'use strict';
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const SCOPE = self.registration.scope;
// Several copies of the site on one server (under different paths) keep their own files.
const CACHE = 'dama ' + VERSION + ' ' + SCOPE;

const ISOLATING = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
};

function isolating(response) {
  if (response.type === 'opaque' || response.type === 'opaqueredirect') return response;
  const headers = new Headers(response.headers);
  for (const [name, value] of Object.entries(ISOLATING)) headers.set(name, value);
  const {status, statusText} = response;
  return new Response(response.body, {status, statusText, headers});
}

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache =>
    cache.addAll(FILES.map(file => new Request(file, {cache: 'reload'})))));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith('dama ') && name.endsWith(' ' + SCOPE) &&
                                                    name !== CACHE).map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', event => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  let file = request.url.slice(SCOPE.length).split(/[?#]/)[0];
  if (file === '') file = 'index.html';
  if (!FILES.includes(file)) {
    event.respondWith(fetch(request).then(isolating));
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(file))
    .then(kept => kept || fetch(request))
    .then(isolating));
});
