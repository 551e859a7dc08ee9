// Offline use: a page served over http(s) hands its files to the service
// worker to keep. A page opened from a file has nothing to fetch and stays as
// it is.
export function keepForOffline() {
    if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service_worker.js')
        .catch((error) => console.warn(`the page is not kept for offline use: ${error.message}`));
}
