// The score server's part of the page, when drelk-server serves it: the
// server's table of the best games (each one can be watched in the theatre)
// and, after a game has ended, "Submit" with a name field and then the rank
// the server gave the game once it had replayed it. Served any other way (a
// file, a plain web server) the page shows none of this.

const TABLE_LIMIT = 10;
const SERVER_MARK = 'drelk-score-server';
const COLUMNS = ['rank', 'name', 'score', 'height', 'date'];

// The server's answer as JSON, or an Error with its one-line reason.
async function askServer(path, options = {}) {
    let response;
    try {
        response = await fetch(path, { ...options, cache: 'no-store' });
    } catch {
        throw new Error('the score server cannot be reached');
    }
    let body = null;
    if ((response.headers.get('Content-Type') ?? '').startsWith('application/json')) {
        body = await response.json().catch(() => null);
    }
    if (!response.ok) {
        throw new Error(typeof body?.error === 'string' ? body.error : `the score server answered ${response.status}`);
    }
    if (body === null) throw new Error('the score server gave no JSON');
    return body;
}

// Whether the page came from a score server, which marks its files with a
// "Server-Timing: drelk-score-server" header: in a secure context the page's
// own timing entry has it, even where the page came from its offline store
// with no server to ask. Elsewhere (plain http on another machine, where the
// page is never stored) a look at the page's own headers tells.
async function servedByScoreServer() {
    if (!location.protocol.startsWith('http')) return false;
    if (window.isSecureContext) {
        const [navigation] = performance.getEntriesByType('navigation');
        return (navigation?.serverTiming ?? []).some((metric) => metric.name === SERVER_MARK);
    }
    try {
        const itself = await fetch(location.pathname, { method: 'HEAD', cache: 'no-store' });
        return (itself.headers.get('Server-Timing') ?? '').split(',').some((metric) => metric.trim() === SERVER_MARK);
    } catch {
        return false;
    }
}

export class ScoreBoard {
    // elements: section, table (its tbody), form, name, send, note. playerName() is
    // the hall of fame's name, the Submit field's first text; watch(code,
    // title) opens a run code in the theatre.
    constructor(elements, playerName, watch) {
        this.elements = elements;
        this.playerName = playerName;
        this.watch = watch;
        this.served = false;
        this.codes = null;
        this.gamesOffered = 0;  // games of this instance the Submit offer has been shown for
        elements.form.addEventListener('submit', (event) => {
            event.preventDefault();
            this.submit();
        });
    }

    // Whether a score server serves the page: it marks the page's files so.
    async open() {
        if (!await servedByScoreServer()) return;
        try {
            this.show(await askServer(`api/scores?limit=${TABLE_LIMIT}`));
            this.served = true;
            this.elements.section.hidden = false;
        } catch {
            // The server cannot give its table now (the page was opened
            // offline): the page plays as it does anywhere else.
        }
    }

    // A new game module instance: its games count from zero.
    attach(codes) {
        this.codes = codes;
        this.gamesOffered = 0;
    }

    // Called after each frame step: a game that has just ended is offered.
    afterStep() {
        if (!this.served || !this.codes) return;
        const ended = this.codes.gamesEnded();
        if (ended === this.gamesOffered) return;
        this.gamesOffered = ended;
        const { form, name, send, note } = this.elements;
        if (form.hidden) name.value = this.playerName();
        form.hidden = false;
        send.disabled = false;
        note.textContent = '';
    }

    // Sends the last game that ended; the note says its rank or why not.
    async submit() {
        const { name, send, note } = this.elements;
        send.disabled = true;
        note.textContent = 'Replaying your game on the server...';
        try {
            const run = await this.codes.codeOfLastGame();
            const ranked = await askServer('api/runs', {
                method: 'POST',
                headers: { 'Content-Type': 'application/json' },
                body: JSON.stringify({ name: name.value, run }),
            });
            note.textContent = `Rank ${ranked.rank}: score ${ranked.score}, height ${ranked.height}.`;
            this.show(await askServer(`api/scores?limit=${TABLE_LIMIT}`));
        } catch (error) {
            note.textContent = `Not submitted: ${error.message}.`;
            send.disabled = false;
        }
    }

    // The table's rows, as text only: names are whatever players typed.
    show(entries) {
        if (!Array.isArray(entries)) throw new Error('the table is not a list');
        const rows = entries.map((entry) => {
            const row = document.createElement('tr');
            for (const column of COLUMNS) {
                const cell = document.createElement('td');
                cell.textContent = column === 'date' ? String(entry.date).slice(0, 10) : String(entry[column]);
                row.append(cell);
            }
            const watchCell = document.createElement('td');
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = 'watch';
            button.addEventListener('click', () => this.watchEntry(entry));
            watchCell.append(button);
            row.append(watchCell);
            return row;
        });
        this.elements.table.replaceChildren(...rows);
    }

    async watchEntry(entry) {
        const { note } = this.elements;
        try {
            const kept = await askServer(`api/runs/${Number(entry.id)}`);
            await this.watch(String(kept.run), `the run of ${kept.name}`);
        } catch (error) {
            note.textContent = `That run cannot be watched: ${error.message}.`;
        }
    }
}
