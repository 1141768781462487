// The page's files kept in the browser under the build's version, so a
// reload with no network still plays. A new build comes with a new version
// (tools/web/stamp_page.mjs writes both into sw.js): it is installed beside
// the old, takes over, and the old build's files are thrown away.
var kVersion = '@VERSION@';
var kFiles = @FILES@;
var kCache = 'gloamhold-' + kVersion;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(kCache).then(function(cache) {
    return cache.addAll(['./'].concat(kFiles));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('gloamhold-') === 0 && name !== kCache;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

// The build's own files come from its cache; the page's address, whatever
// its query (?mission=0), is the page.
self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var page = request.mode === 'navigate';
  event.respondWith(caches.open(kCache).then(function(cache) {
    return cache.match(page ? './' : request, {ignoreSearch: page}).then(function(kept) {
      return kept || fetch(request);
    });
  }));
});
