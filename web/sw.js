// The site's service worker: on the first visit it keeps every file of the site in a cache
// named by the site's version, so that the lesson opens with no network afterwards. A new
// version is fetched whole into a cache of its own while the old one still serves; it takes
// over only once no page of the old version is open, and then the old cache goes, so that
// no page ever mixes files of two versions.
const VERSION = '@VERSION@';
const CACHE = 'lesson-' + VERSION;
const FILES = [
  './',
  @FILES@
];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache =>
    cache.addAll(FILES.map(file => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys().then(names => Promise.all(
    names.filter(name => name.startsWith('lesson-') && name !== CACHE).map(name => caches.delete(name)))));
});

// The page's own copy of a file, whatever its address says after the '?' (the driver's
// script and the options are named there). A request that must reach the server (the
// layout library's first location, asked with cache: 'no-store') goes there alone.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.cache === 'no-store') return;
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(request, { ignoreSearch: true }))
    .then(kept => kept || fetch(request)));
});
