// The page's side of drelk: starts the game module, shows its pictures in the
// canvas scaled by whole numbers, hands it the keyboard and the focus, and
// steps it on the page's clock; touch controls and gamepads reach it as keys.
import { FrameClock } from './frame_clock.js';
import { isBrowserShortcut, isFullscreenKey } from './page_keys.js';
import { CopyLinkOffer, RunCodes, runOfAddress } from './run_link.js';
import { Gamepads } from './gamepads.js';
import { keepForOffline } from './offline.js';
import { TouchControls } from './touch_controls.js';
import { HallOfFame } from './hall_of_fame.js';
import { ScoreBoard } from './score_board.js';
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
const endedText = endedNote.textContent;
const leaveNote = document.getElementById('leave');
const linkOffer = new CopyLinkOffer(document.getElementById('copy-link'), document.getElementById('link-note'));
// The embedded modules' bytes, decoded by a plain loop: a callback a byte
// costs seconds on a slow phone.
function embedded(id) {
    const text = atob(document.getElementById(id).textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
}
const moduleBytes = embedded('drelk-module');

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
        // The date a kept run records.
        clock_time_get(id, precision, timeAt) {
            new DataView(memory().buffer).setBigUint64(timeAt, BigInt(Date.now()) * 1000000n, true);
            return ERRNO_SUCCESS;
        },
        proc_exit(status) {
            throw new Error(`it exited with status ${status}`);
        },
    };
    return new Proxy(calls, { get: (known, name) => known[name] ?? (() => ERRNO_NOSYS) });
}

const hallOfFame = new HallOfFame(embedded('drelk-prover'), systemCalls, document.getElementById('hall'),
                                  document.getElementById('player'), document.getElementById('player-note'),
                                  document.getElementById('hall-entries'), watchRun,
                                  (text) => linkOffer.copy(() => new RunCodes(game).codeOfText(text)));
const scoreBoard = new ScoreBoard({
    section: document.getElementById('scores'),
    table: document.getElementById('score-table'),
    form: document.getElementById('submit-score'),
    name: document.getElementById('score-name'),
    send: document.getElementById('score-send'),
    note: document.getElementById('score-note'),
}, () => document.getElementById('player').value, watchRun);
let game = null;  // the exports of the running instance
let firstPictureMs = null;

// The game ended (a trap, an exit) or could not start: the note says so in one
// line and a key or a click starts it again.
function showStop(error) {
    game = null;
    endedNote.textContent = `The game stopped: ${error.message}. Press a key or click to start again.`;
    endedNote.hidden = false;
}

async function startGame() {
    let memory = null;
    const page = {
        now: () => performance.now(),
        present(pixels, width, height) {
            const data = new Uint8ClampedArray(memory.buffer, pixels, width * height * 4);
            context.putImageData(new ImageData(data, width, height), 0, 0);
            firstPictureMs ??= performance.now();
        },
        keep_run(text, length) {
            hallOfFame.keep(new TextDecoder().decode(new Uint8Array(memory.buffer, text, length)));
        },
    };
    const { instance } = await WebAssembly.instantiate(moduleBytes, {
        wasi_snapshot_preview1: systemCalls(() => memory),
        page,
    });
    memory = instance.exports.memory;
    instance.exports._initialize();
    await hallOfFame.handOver(instance.exports);
    if (instance.exports.drelk_start() !== 0) throw new Error('it could not be set up');
    game = instance.exports;
    linkOffer.attach(new RunCodes(game));
    scoreBoard.attach(new RunCodes(game));
}

// Opens a run in the theatre: a run code or link (read by the module), or a
// run's text; title names it in messages. The run's events and script.
async function watchRun(run, title, atFrame = -1) {
    if (!game) throw new Error('the game is not running');
    const opened = run.includes('\n') ? { script: run } : await new RunCodes(game).open(run);
    await theatre.watch(new File([opened.script], title), atFrame);
    return opened;
}

// Frame steps and their cost, the page's own timing.
const timing = { frames: 0, totalMs: 0, maxMs: 0 };

function step() {
    if (!game) return;
    gamepads.poll(game);
    const began = performance.now();
    let goesOn;
    try {
        goesOn = game.drelk_frame();
    } catch (error) {
        showStop(error);
        return;
    }
    const costMs = performance.now() - began;
    timing.frames++;
    timing.totalMs += costMs;
    timing.maxMs = Math.max(timing.maxMs, costMs);
    linkOffer.afterStep();
    scoreBoard.afterStep();
    if (!goesOn) {
        game = null;
        endedNote.textContent = endedText;
        endedNote.hidden = false;
    }
    theatre.showBar();
}

// A fresh instance of the module: the game's state starts anew with it. The
// note goes at once, so a key and a click together start one game.
function playAgain() {
    if (game !== null || endedNote.hidden) return;
    endedNote.hidden = true;
    startGame().catch(showStop);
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

// In fullscreen the browser takes Escape, the game's start key, to leave it;
// where the page may lock the keyboard, Escape stays the game's (holding it
// leaves) and the note names the page's own ways out.
function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().then(() => navigator.keyboard?.lock?.(['Escape'])).catch(() => {});
}

function onFullscreenChange() {
    leaveNote.hidden = !document.fullscreenElement;
    if (!document.fullscreenElement) navigator.keyboard?.unlock?.();
}

function onKey(event) {
    if (event.target instanceof HTMLInputElement) return;  // the player's name field
    const down = event.type === 'keydown';
    if (isFullscreenKey(event)) {
        event.preventDefault();
        if (down && !event.repeat) toggleFullscreen();
        return;
    }
    if (isBrowserShortcut(event)) return;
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
const gamepads = new Gamepads(() => game);
new TouchControls(document.getElementById('play'));
new ResizeObserver(fitPicture).observe(stage);
keepForOffline();
document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
// On a touch screen the hall of fame opens over the picture and closes again.
document.getElementById('show-hall').addEventListener('click', (event) => {
    event.currentTarget.setAttribute('aria-expanded', document.body.classList.toggle('hall-open'));
});
document.addEventListener('fullscreenchange', onFullscreenChange);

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
    get lastLink() { return linkOffer.lastLink; },
    openedRun: null,  // the run of a #run= address: { script, at } or { error }
    watch: theatre.watch,
    timing,
};

fitPicture();
await Promise.all([hallOfFame.open(), scoreBoard.open()]);
await startGame().catch(showStop);
// A link with a run opens it in the theatre, paused at its first frame or at
// the frame the link names.
const askedRun = runOfAddress(location.hash);
if (askedRun && game) {
    try {
        const opened = await watchRun(askedRun.link, 'the run of this link', askedRun.at);
        window.drelk.openedRun = { ...opened, at: askedRun.at };
    } catch (error) {
        window.drelk.openedRun = { error: error.message };
        linkOffer.show(`The run of this link cannot be opened: ${error.message}`);
    }
}
if (!manual) {
    const clock = new FrameClock(FRAME_PERIOD_MS);
    const onAnimationFrame = (nowMs) => {
        if (clock.tick(nowMs)) step();
        requestAnimationFrame(onAnimationFrame);
    };
    requestAnimationFrame(onAnimationFrame);
}
window.drelk.ready = true;
