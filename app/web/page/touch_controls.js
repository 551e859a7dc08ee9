// Touch controls: on-screen buttons that stand for the game's keys. They
// appear at the first touch and go again at a press of a real key. Each finger
// holds the control it is over, so several fingers hold several controls, a
// finger that slides off a control lets it go and one that slides onto a
// control presses it. A control goes down and up as its key would: as a key
// event of the page, which takes the keyboard's own path to the game.
export class TouchControls {
    #area;           // the element whose controls (buttons with a data-code) are shown
    #held = new Set();  // the controls some finger holds now
    #shown = false;

    constructor(area) {
        this.#area = area;
        const follow = (event) => this.#follow(event);
        for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
            document.addEventListener(type, follow, { passive: false });
        }
        window.addEventListener('keydown', (event) => {
            if (event.isTrusted) this.#show(false);
        });
        // A long press would open a menu over the controls.
        area.addEventListener('contextmenu', (event) => {
            if (this.#controlAt(event.target)) event.preventDefault();
        });
    }

    #controlAt(element) {
        const control = element?.closest?.('[data-code]');
        return control && this.#area.contains(control) ? control : null;
    }

    #show(shown) {
        if (shown === this.#shown) return;
        if (!shown) this.#holdOnly(new Set());
        this.#shown = shown;
        document.body.classList.toggle('touch', shown);
    }

    #follow(event) {
        this.#show(true);
        const over = new Set();
        for (const touch of event.touches) {
            const control = this.#controlAt(document.elementFromPoint(touch.clientX, touch.clientY));
            if (control) over.add(control);
        }
        this.#holdOnly(over);
        // Nothing of the browser's own (scrolling, zooming, a click, a focus)
        // follows a touch that began on a control; an event the browser
        // already committed to (one that cannot be cancelled) is left alone.
        if (event.cancelable && this.#controlAt(event.target)) event.preventDefault();
    }

    // Lets go of the controls not in wanted, then presses the new ones.
    #holdOnly(wanted) {
        for (const control of [...this.#held]) {
            if (!wanted.has(control)) this.#send(control, false);
        }
        for (const control of wanted) {
            if (!this.#held.has(control)) this.#send(control, true);
        }
    }

    #send(control, down) {
        if (down) this.#held.add(control);
        else this.#held.delete(control);
        control.classList.toggle('held', down);
        window.dispatchEvent(new KeyboardEvent(down ? 'keydown' : 'keyup',
                                               { code: control.dataset.code, cancelable: true }));
    }
}
