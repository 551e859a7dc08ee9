// Keeps the page for use without a network: at install it stores the page's
// files, and then answers every request for them from the store, so the page
// opens at once and offline alike. The packer stamps the store's name with
// the files' digest and lists them, so a new build replaces the old store.
const STORE = 'drelk-unpacked';
const FILES = [];

// The files come from the server, never from the browser's HTTP cache, which
// may still hold the build before.
self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(STORE)
        .then((store) => store.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith('drelk-') && name !== STORE)
                                          .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The page's files come from the store whatever their query (?manual);
// anything else goes to the network.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    event.respondWith(caches.open(STORE)
        .then((store) => store.match(event.request, { ignoreSearch: true }))
        .then((stored) => stored ?? fetch(event.request)));
});
