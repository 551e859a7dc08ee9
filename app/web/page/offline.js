// Installing and offline use: a page served over http(s) names its web app
// manifest and hands its files to the service worker to keep. A page opened
// from a file can fetch neither and stays as it is.
export function keepForOffline() {
    if (!/^https?:$/.test(location.protocol)) return;
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'drelk.webmanifest';
    document.head.append(manifest);
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service_worker.js')
        .catch((error) => console.warn(`the page is not kept for offline use: ${error.message}`));
}
