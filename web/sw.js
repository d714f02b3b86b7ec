// The page's service worker: it keeps one build of the site for use without
// a network. A build is its files together, stamped with one id (@BUILD@ is
// replaced when the site is assembled, see stamp_site.cmake): the page asks
// for ostrevo.js (its module's worker) and ostrevo.wasm with that id in
// their addresses, so a page of one build never runs the script or the
// module of another.
'use strict';

const BUILD = '@BUILD@';
// Sites in two folders of one host share the cache storage: each keeps to
// the caches of its own scope.
const PREFIX = 'ostrevo ' + self.registration.scope + ' ';
const CACHE = PREFIX + BUILD;
const PAGE = 'index.html';
// The files of the build, as the page asks for them; names resolve against
// this script's folder, wherever the site is served from.
const FILES = [PAGE, 'ostrevo.js?v=' + BUILD, 'ostrevo.wasm?v=' + BUILD, 'manifest.webmanifest',
  'icons/ostrevo-192.png', 'icons/ostrevo-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // 'no-cache' asks the server, so that the browser's own cache cannot
    // hand over a file of an older build.
    const responses = await Promise.all(FILES.map(async (file) => {
      const response = await fetch(file, { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
      return response;
    }));
    // A host caught between two uploads may serve the next build's page
    // already: this build then stays uninstalled, and the next one installs.
    const page = await responses[0].clone().text();
    if (!page.includes(BUILD)) throw new Error(`${PAGE} belongs to another build than ${BUILD}`);
    const cache = await caches.open(CACHE);
    await Promise.all(responses.map((response, i) => cache.put(FILES[i], response)));
    await self.skipWaiting();
  })());
});

// The new build takes over at once and the older builds' files go: the page
// of an older build that is still open has everything it needs loaded.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function fromCache(request) {
  const cache = await caches.open(CACHE);
  return cache.match(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  if (request.mode === 'navigate') {
    // The page from the network while there is one, so that a new build
    // shows at the next visit; its script and module then come in its own
    // build, from here or from the network. Offline, the page of the build
    // kept here, whatever its address's query holds.
    event.respondWith(fetch(request.url, { cache: 'no-cache', credentials: 'same-origin' })
      .catch(async () => (await fromCache(PAGE)) || Response.error()));
    return;
  }
  event.respondWith((async () => (await fromCache(request)) || fetch(request))());
});
