// The hall of fame on the page: the kept runs in the browser's IndexedDB (or
// its local storage where IndexedDB cannot be opened), proved by replaying
// them in the prover module, handed to each game module before it starts, and
// shown beside the picture with the player's name field and the buttons that
// export and import them.
import { setUpKeptData } from './kept_data.js';

const DATABASE = 'drelk';
const ENTRIES = 'hall-of-fame';
const LOCAL_PREFIX = 'drelk-hall-of-fame:';
const PLAYER_KEY = 'drelk-player';
const DEFAULT_PLAYER = 'player';

// The browser's storage of entries: name -> run text.
async function openStore() {
    try {
        const database = await new Promise((resolve, reject) => {
            const request = indexedDB.open(DATABASE, 1);
            request.onupgradeneeded = () => request.result.createObjectStore(ENTRIES);
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
        const transact = (mode, work) => new Promise((resolve, reject) => {
            const transaction = database.transaction(ENTRIES, mode);
            const request = work(transaction.objectStore(ENTRIES));
            transaction.oncomplete = () => resolve(request.result);
            transaction.onerror = () => reject(transaction.error);
        });
        return {
            async all() {
                const names = await transact('readonly', (store) => store.getAllKeys());
                const texts = await transact('readonly', (store) => store.getAll());
                return names.map((name, i) => ({ name: String(name), text: texts[i] }));
            },
            put: (name, text) => transact('readwrite', (store) => store.put(text, name)),
        };
    } catch {
        return {
            async all() {
                return Object.keys(localStorage).filter((key) => key.startsWith(LOCAL_PREFIX))
                    .map((key) => ({ name: key.slice(LOCAL_PREFIX.length), text: localStorage.getItem(key) }));
            },
            async put(name, text) { localStorage.setItem(LOCAL_PREFIX + name, text); },
        };
    }
}

// Writes text into a module's inbox (the export named inbox) as UTF-8.
function writeInbox(exports, inbox, text) {
    const bytes = new TextEncoder().encode(text);
    const at = exports[inbox](bytes.length);
    new Uint8Array(exports.memory.buffer, at, bytes.length).set(bytes);
}

function readText(exports, at) {
    const bytes = new Uint8Array(exports.memory.buffer, at);
    return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

export class HallOfFame {
    // proverBytes: the prover module; systemCalls(memory) the C library's calls.
    // entryActions holds the entries' buttons; watchRun(text, title,
    // atFrame) opens a run in the theatre, copyLink(text) copies its link.
    constructor(proverBytes, systemCalls, tableElement, nameField, nameNote, entryActions, watchRun, copyLink) {
        this.proverBytes = proverBytes;
        this.systemCalls = systemCalls;
        this.tableElement = tableElement;
        this.entryActions = entryActions;
        this.watchRun = watchRun;
        this.copyLink = copyLink;
        this.nameField = nameField;
        this.nameNote = nameNote;
        this.proved = new Map();  // name -> verdict, each entry proved once per page
        this.game = null;
    }

    async open() {
        this.store = await openStore();
        let memory = null;
        const { instance } = await WebAssembly.instantiate(this.proverBytes, {
            wasi_snapshot_preview1: this.systemCalls(() => memory),
        });
        memory = instance.exports.memory;
        instance.exports._initialize();
        this.prover = instance.exports;
        this.nameField.value = localStorage.getItem(PLAYER_KEY) ?? DEFAULT_PLAYER;
        this.nameField.addEventListener('change', () => this.takeName());
        setUpKeptData(this);
    }

    prove(name, text) {
        if (!this.proved.has(name)) {
            writeInbox(this.prover, 'prover_inbox', text);
            this.proved.set(name, this.prover.prover_prove() === 1);
        }
        return this.proved.get(name);
    }

    // Hands the store's entries and the player's name to a game module that
    // has not started yet, and shows its table.
    async handOver(game) {
        this.game = game;
        for (const { name, text } of await this.store.all()) {
            writeInbox(game, 'drelk_inbox', `${name}\n${text}`);
            game.drelk_add_entry(this.prove(name, text) ? 1 : 0);
        }
        this.takeName();
        this.show();
    }

    // The game module kept a run: stored under a new name, proved, and
    // given back to the module under that name.
    async keep(text) {
        const game = this.game;
        const date = /^#! date: (\S+)$/m.exec(text)?.[1] ?? new Date().toISOString();
        const name = `${date}-${crypto.getRandomValues(new Uint32Array(1))[0].toString(16)}`;
        try {
            await this.store.put(name, text);
        } catch (error) {
            // One line, as on the desktop; the game goes on.
            console.error(`drelk: the game is not kept in the hall of fame: ${error}`);
            return;
        }
        if (game !== this.game) return;  // that game has ended; the next one reads the store
        writeInbox(game, 'drelk_inbox', `${name}\n${text}`);
        game.drelk_add_entry(this.prove(name, text) ? 1 : 0);
        this.show();
    }

    // The name field's text names the games kept from now on, when valid.
    takeName() {
        if (!this.game) return;
        this.nameNote.hidden = this.setPlayer(this.nameField.value);
    }

    // A valid name goes to the game module and is kept: true; else false, and nothing changes.
    setPlayer(name) {
        writeInbox(this.game, 'drelk_inbox', name);
        if (this.game.drelk_set_player() !== 1) return false;
        localStorage.setItem(PLAYER_KEY, name);
        return true;
    }

    // Every stored entry ({ name, text }) and the kept player's name (or null).
    async keptData() {
        return { entries: await this.store.all(), player: localStorage.getItem(PLAYER_KEY) };
    }

    // Takes in entries ({ name, text }) and a player's name (or null) from
    // elsewhere. An entry whose name or text is stored already is kept as it
    // is; one the game module refuses is left out; every other one is handed
    // to the module, proved as a kept one is, and stored. A valid name is
    // taken as if typed. Gives the counts of entries added, already kept and
    // refused, and whether the name was taken.
    async takeIn(entries, player) {
        const game = this.game;
        if (!game) throw new Error('the game has not started');
        const stored = await this.store.all();
        const storedNames = new Set(stored.map(({ name }) => name));
        const storedTexts = new Set(stored.map(({ text }) => text));
        const taken = { added: 0, known: 0, refused: 0, playerTaken: false };
        for (const { name, text } of entries) {
            if (storedNames.has(name) || storedTexts.has(text)) {
                taken.known++;
                continue;
            }
            writeInbox(game, 'drelk_inbox', `${name}\n${text}`);
            if (game.drelk_add_entry(this.prove(name, text) ? 1 : 0) !== 1) {
                taken.refused++;
                continue;
            }
            try {
                await this.store.put(name, text);
            } catch (error) {
                this.show();
                throw new Error(`the browser's storage refused an entry (${error}) after ${taken.added} new ones`);
            }
            storedNames.add(name);
            storedTexts.add(text);
            taken.added++;
        }
        if (player !== null && this.setPlayer(player)) {
            this.nameField.value = player;
            this.nameNote.hidden = true;
            taken.playerTaken = true;
        }
        this.show();
        return taken;
    }

    // The table, and for each entry in the table's order a "watch" button
    // and a "link" button that copies its link.
    show() {
        if (!this.game) return;
        this.tableElement.textContent = readText(this.game, this.game.drelk_table());
        const names = readText(this.game, this.game.drelk_table_names()).split('\n').filter(Boolean);
        const button = (text, act) => {
            const made = document.createElement('button');
            made.type = 'button';
            made.textContent = text;
            made.addEventListener('click', act);
            return made;
        };
        this.entryActions.replaceChildren(...names.map((name, i) => {
            const line = document.createElement('div');
            line.append(button(`watch ${i + 1}`, () => this.watch(name)),
                        button(`link ${i + 1}`, () => this.withText(name, this.copyLink)));
            return line;
        }));
    }

    // Opens a stored entry in the theatre, paused where its game starts.
    watch(name) {
        return this.withText(name, (text) => {
            const start = Number(/^#! game: (\d+) /m.exec(text)?.[1] ?? 0);
            return this.watchRun(text, `the hall of fame's entry ${name}`, start);
        });
    }

    async withText(name, use) {
        const entry = (await this.store.all()).find((stored) => stored.name === name);
        if (entry) await use(entry.text);
    }
}
