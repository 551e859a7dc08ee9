// Run links: a run in the page's address as "#run=CODE" (and "&at=N", the
// frame to show). The game module packs, checks and reads runs; the page
// compresses and inflates their bytes with the browser's streams (raw
// deflate), which the module's C library does not have.

// No packed run is larger; the module refuses larger ones too.
const MAX_PACKED_BYTES = 8 << 20;

// The bytes through a compression stream, at most maxBytes of the result.
async function throughStream(bytes, transform, maxBytes) {
    const reader = new Blob([bytes]).stream().pipeThrough(transform).getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        total += value.length;
        if (total > maxBytes) {
            await reader.cancel();
            throw new Error(`it inflates to more than ${maxBytes} bytes`);
        }
        chunks.push(value);
    }
    const joined = new Uint8Array(total);
    let at = 0;
    for (const chunk of chunks) {
        joined.set(chunk, at);
        at += chunk.length;
    }
    return joined;
}

// The run-code exports of one game module instance.
export class RunCodes {
    constructor(exports) {
        this.game = exports;
    }

    put(bytes) {
        const at = this.game.drelk_run_buffer(bytes.length);
        new Uint8Array(this.game.memory.buffer, at, bytes.length).set(bytes);
    }

    take(length) {
        const at = this.game.drelk_run_buffer(-1);
        return new Uint8Array(this.game.memory.buffer, at, length).slice();
    }

    text(length) {
        return new TextDecoder().decode(this.take(length));
    }

    refusal() {
        return new Error(this.text(this.game.drelk_run_message()));
    }

    gamesEnded() {
        return this.game.drelk_run_games_ended();
    }

    // The code of the last game that ended: compressed when that is shorter.
    codeOfLastGame() {
        return this.#code(this.game.drelk_run_pack_last_game());
    }

    // The code of a run's text (a hall of fame's entry).
    codeOfText(text) {
        const bytes = new TextEncoder().encode(text);
        this.put(bytes);
        return this.#code(this.game.drelk_run_pack_text(bytes.length));
    }

    // The code of the run the module has just packed (length bytes, or -1
    // when it refused).
    async #code(length) {
        if (length < 0) throw this.refusal();
        let compressed = new Uint8Array(0);
        try {
            compressed = await throughStream(this.take(length), new CompressionStream('deflate-raw'),
                                             MAX_PACKED_BYTES);
        } catch {
            // Without compression the code is longer, and still whole.
        }
        this.put(compressed);
        return this.text(this.game.drelk_run_wrap(compressed.length));
    }

    // Reads the run of a code or link: its events and script, or an Error
    // with the one-line reason it is refused.
    async open(codeOrLink) {
        const text = new TextEncoder().encode(codeOrLink);
        this.put(text);
        let result = this.game.drelk_run_open(text.length);
        if (result === 1) {
            let plain;
            try {
                plain = await throughStream(this.take(this.game.drelk_run_length()),
                                            new DecompressionStream('deflate-raw'), MAX_PACKED_BYTES);
            } catch (error) {
                const reason = error.message.startsWith('it inflates')
                    ? error.message : 'its compressed data is damaged or cut short';
                throw new Error(`the run code is damaged or cut short: ${reason}`);
            }
            this.put(plain);
            result = this.game.drelk_run_inflated(plain.length);
        }
        if (result !== 0) throw this.refusal();
        return { script: this.text(this.game.drelk_run_script()) };
    }
}

// The run and frame a page address asks for, or null when it names no run.
export function runOfAddress(hash) {
    const fields = new URLSearchParams(hash.replace(/^#/, ''));
    if (!fields.has('run')) return null;
    const at = Number.parseInt(fields.get('at') ?? '0', 10);
    return { link: hash, at: Number.isSafeInteger(at) && at >= 0 ? at : 0 };
}

// "Copy link": offered once a game has ended, it puts the link of the last
// one on the clipboard (or, where the page may not write there, in the note).
export class CopyLinkOffer {
    constructor(button, note) {
        this.button = button;
        this.note = note;
        this.codes = null;
        this.lastLink = null;
        button.addEventListener('click', () => this.copy());
    }

    attach(codes) {
        this.codes = codes;
        this.button.hidden = true;
    }

    afterStep() {
        if (this.codes && this.button.hidden && this.codes.gamesEnded() > 0) this.button.hidden = false;
    }

    // The link of the last game, or of the run code makeCode gives.
    async copy(makeCode = () => this.codes.codeOfLastGame()) {
        this.lastLink = null;
        try {
            const code = await makeCode();
            this.lastLink = `${location.origin}${location.pathname}#run=${code}`;
            await navigator.clipboard.writeText(this.lastLink);
            this.show('Link copied: it replays your last game.');
        } catch (error) {
            this.show(this.lastLink ? `Copy this link: ${this.lastLink}` : error.message);
        }
    }

    show(text) {
        this.note.textContent = text;
        this.note.hidden = false;
    }
}
