// Gamepads through the browser's Gamepad API. Before each frame step the game
// is told what every pad of the standard layout holds and which pads went
// away; the game maps them to keys as the desktop does, and lets them hold
// nothing from a focus loss until the page has the focus again. Pads of
// another layout are not read: their buttons and axes could mean anything.
export class Gamepads {
    #known = new Set();  // the indices of the pads the game was told of

    // gameOf() is the running game's exports, or null.
    constructor(gameOf) {
        const focusGained = () => gameOf()?.drelk_focus_gained();
        window.addEventListener('focus', focusGained);
        document.addEventListener('visibilitychange', () => {
            if (!document.hidden) focusGained();
        });
    }

    // Hands the pads' state to the game (the module's exports).
    poll(game) {
        const present = new Set();
        for (const pad of navigator.getGamepads?.() ?? []) {
            if (!pad?.connected || pad.mapping !== 'standard') continue;
            let pressed = 0;
            pad.buttons.forEach((button, index) => {
                if (button.pressed && index < 32) pressed |= 1 << index;
            });
            game.drelk_pad(pad.index, pressed >>> 0, pad.axes[0] ?? 0);
            present.add(pad.index);
        }
        for (const index of this.#known) {
            if (!present.has(index)) game.drelk_pad_gone(index);
        }
        this.#known = present;
    }
}
