// Which keys of the page are the browser's, which the page's own, and which
// the game's.

// Alt+Enter (either Enter, as on the desktop) and F11 switch fullscreen; no
// half of them reaches the game (Enter is an alias of its start key).
export function isFullscreenKey(event) {
    return event.code === 'F11' || (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter'));
}

// A key pressed with Ctrl, Alt or Meta is a shortcut of the browser (reload,
// the address bar, switching tabs): the browser keeps it and the game never
// sees it go down. Releases always reach the game, so a key held when a
// modifier goes down is still let go.
export function isBrowserShortcut(event) {
    return event.type === 'keydown' && (event.ctrlKey || event.altKey || event.metaKey) && !isFullscreenKey(event);
}
