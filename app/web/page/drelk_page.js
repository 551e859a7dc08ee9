// The page's side of drelk: starts the game module, shows its pictures in the
// canvas scaled by whole numbers, hands it the keyboard and the focus, and
// steps it on the page's clock.
import { FrameClock } from './frame_clock.js';
import { setUpTheatre } from './theatre.js';

const FRAME_PERIOD_MS = 1000 / 30;
const PICTURE_WIDTH = 320;
const PICTURE_HEIGHT = 240;

// KeyboardEvent.code to the Windows virtual-key codes the game's key map and
// the shell's key aliases take (Pause, Minus and Backspace are aliases).
const NAMED_KEYS = {
    ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Space: 32, Escape: 27,
    Enter: 13, NumpadEnter: 13, NumpadMultiply: 106, NumpadSubtract: 109,
    Pause: 19, Minus: 189, Backspace: 8, PageUp: 33, PageDown: 34, End: 35, Home: 36,
};
const KEY_WITHOUT_CODE = 255;

function virtualKey(code) {
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(code)) return 48 + Number(code[5]);
    if (/^Numpad[0-9]$/.test(code)) return 96 + Number(code[6]);
    return NAMED_KEYS[code] ?? KEY_WITHOUT_CODE;
}

const canvas = document.getElementById('picture');
const theatre = setUpTheatre(() => game, (text) => {
    document.getElementById('message').textContent = text;
});
const context = canvas.getContext('2d');
const stage = document.getElementById('stage');
const endedNote = document.getElementById('ended');
const moduleBytes = Uint8Array.from(atob(document.getElementById('drelk-module').textContent.trim()),
                                    (c) => c.charCodeAt(0));

// The C library's system calls. The game needs only its standard streams,
// which go to the console; any other call reports "not supported" (a file open
// among them, so the file layer fails cleanly: the page has no files).
const ERRNO_SUCCESS = 0;
const ERRNO_BADF = 8;
const ERRNO_NOSYS = 52;

function systemCalls(memory) {
    const decoder = new TextDecoder();
    const lines = { 1: '', 2: '' };
    const calls = {
        fd_write(fd, iovecs, count, writtenAt) {
            if (fd !== 1 && fd !== 2) return ERRNO_BADF;
            const view = new DataView(memory().buffer);
            let written = 0;
            for (let i = 0; i < count; i++) {
                const at = view.getUint32(iovecs + 8 * i, true);
                const length = view.getUint32(iovecs + 8 * i + 4, true);
                lines[fd] += decoder.decode(new Uint8Array(memory().buffer, at, length));
                written += length;
            }
            const parts = lines[fd].split('\n');
            lines[fd] = parts.pop();
            for (const line of parts) (fd === 2 ? console.error : console.log)(line);
            view.setUint32(writtenAt, written, true);
            return ERRNO_SUCCESS;
        },
        proc_exit(status) {
            throw new Error(`the game stopped with status ${status}`);
        },
    };
    return new Proxy(calls, { get: (known, name) => known[name] ?? (() => ERRNO_NOSYS) });
}

let game = null;  // the exports of the running instance
let firstPictureMs = null;

async function startGame() {
    let memory = null;
    const page = {
        now: () => performance.now(),
        present(pixels, width, height) {
            const data = new Uint8ClampedArray(memory.buffer, pixels, width * height * 4);
            context.putImageData(new ImageData(data, width, height), 0, 0);
            firstPictureMs ??= performance.now();
        },
    };
    const { instance } = await WebAssembly.instantiate(moduleBytes, {
        wasi_snapshot_preview1: systemCalls(() => memory),
        page,
    });
    memory = instance.exports.memory;
    instance.exports._initialize();
    if (instance.exports.drelk_start() !== 0) throw new Error('the game could not be set up');
    game = instance.exports;
}

// Frame steps and their cost, the page's own timing.
const timing = { frames: 0, totalMs: 0, maxMs: 0 };

function step() {
    if (!game) return;
    const began = performance.now();
    const goesOn = game.drelk_frame();
    const costMs = performance.now() - began;
    timing.frames++;
    timing.totalMs += costMs;
    timing.maxMs = Math.max(timing.maxMs, costMs);
    if (!goesOn) {
        game = null;
        endedNote.hidden = false;
    }
    theatre.showBar();
}

// A fresh instance of the module: the game's state starts anew with it. The
// note goes at once, so a key and a click together start one game.
function playAgain() {
    if (game !== null || endedNote.hidden) return;
    endedNote.hidden = true;
    startGame();
}

// Scaling: the largest whole number of device pixels per picture pixel that
// fits the stage, at least 1, so every picture pixel is a crisp square.
function fitPicture() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth * ratio / PICTURE_WIDTH,
                                                  stage.clientHeight * ratio / PICTURE_HEIGHT)));
    canvas.style.width = `${PICTURE_WIDTH * scale / ratio}px`;
    canvas.style.height = `${PICTURE_HEIGHT * scale / ratio}px`;
}

function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
}

function onKey(event) {
    const down = event.type === 'keydown';
    // Neither half of the fullscreen keys reaches the game (Enter is an alias).
    if (event.code === 'F11' || (event.code === 'Enter' && event.altKey)) {
        event.preventDefault();
        if (down && !event.repeat) toggleFullscreen();
        return;
    }
    if (!game) {
        if (!down) playAgain();
        return;
    }
    const key = virtualKey(event.code);
    // The game's keys would scroll the page or act in the browser.
    if (key !== KEY_WITHOUT_CODE) event.preventDefault();
    game.drelk_key(key, down ? 1 : 0);
}

function onFocusLost() {
    if (game) game.drelk_focus_lost();
}

window.addEventListener('keydown', onKey);
window.addEventListener('keyup', onKey);
window.addEventListener('blur', onFocusLost);
document.addEventListener('visibilitychange', () => {
    if (document.hidden) onFocusLost();
});
window.addEventListener('resize', fitPicture);
stage.addEventListener('click', playAgain);
document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

// For tests and measurements: with ?manual in the address the clock steps
// nothing, and stepFrames runs frames at once.
const manual = new URLSearchParams(location.search).has('manual');
window.drelk = {
    stepFrames(count) {
        for (let i = 0; i < count; i++) step();
    },
    get framesRun() { return timing.frames; },
    get firstPictureMs() { return firstPictureMs; },
    get ended() { return game === null; },
    watch: theatre.watch,
    timing,
};

fitPicture();
await startGame();
if (!manual) {
    const clock = new FrameClock(FRAME_PERIOD_MS);
    const onAnimationFrame = (nowMs) => {
        if (clock.tick(nowMs)) step();
        requestAnimationFrame(onAnimationFrame);
    };
    requestAnimationFrame(onAnimationFrame);
}
window.drelk.ready = true;
