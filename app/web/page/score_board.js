// The score server's part of the page, when drelk-server serves it: the
// server's table of the best games (each one can be watched in the theatre)
// and, after a game has ended, "Submit" with a name field and then the rank
// the server gave the game once it had replayed it. Served any other way (a
// file, a plain web server) the page shows none of this.

const TABLE_LIMIT = 10;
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

    // Whether a score server serves the page: it marks the page's files so,
    // which a look at the page's own headers tells without asking any other
    // server for a table it does not have.
    async open() {
        if (!location.protocol.startsWith('http')) return;
        try {
            const itself = await fetch(location.pathname, { method: 'HEAD', cache: 'no-store' });
            if (!itself.headers.has('Drelk-Score-Server')) return;
            this.show(await askServer(`api/scores?limit=${TABLE_LIMIT}`));
            this.served = true;
            this.elements.section.hidden = false;
        } catch {
            // Not a score server: the page plays as it does anywhere else.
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
