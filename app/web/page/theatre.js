// The page's side of the theatre: the Open button and files dropped on the
// picture hand a run to the game module, and the theatre's bar shows over the
// picture while it is open (the module's screen draws no overlay text).

// Sets up the button, the drop and the bar. game() gives the running module's
// exports, or null; say(text) shows a one-line message.
export function setUpTheatre(game, say) {
    const input = document.getElementById('run-file');
    const bar = document.getElementById('theatre-bar');

    async function watch(file, atFrame = -1) {
        const exports = game();
        if (!exports || !file) return false;
        const bytes = new Uint8Array(await file.arrayBuffer());
        const at = exports.drelk_watch_buffer(bytes.length);
        new Uint8Array(exports.memory.buffer, at, bytes.length).set(bytes);
        if (exports.drelk_watch(atFrame) !== 0) {
            say(`${file.name} is not a run of drelk.`);
            return false;
        }
        say('');
        showBar();
        return true;
    }

    document.getElementById('open-run').addEventListener('click', () => input.click());
    input.addEventListener('change', () => {
        watch(input.files[0]);
        input.value = '';
    });
    const stage = document.getElementById('stage');
    stage.addEventListener('dragover', (event) => event.preventDefault());
    stage.addEventListener('drop', (event) => {
        event.preventDefault();
        watch(event.dataTransfer.files[0]);
    });

    // Called after each frame step.
    function showBar() {
        const exports = game();
        if (!exports) {
            bar.hidden = true;
            return;
        }
        const at = exports.drelk_theatre_bar();
        const memory = new Uint8Array(exports.memory.buffer);
        let end = at;
        while (memory[end] !== 0) end++;
        const text = new TextDecoder().decode(memory.subarray(at, end));
        bar.hidden = text === '';
        bar.textContent = text;
    }
    return { watch, showBar };
}
