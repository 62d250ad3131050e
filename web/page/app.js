"use strict";

// The window's commands in the page. The module does the work on bytes; the
// page chooses files, shows rows and hands the results back as downloads.
(function () {
    const kAppTitle = "Wendlarn";
    const kErrorTitle = "Error";
    const kOutputRenameLength = 3;
    // Report pieces large enough that a call costs nothing beside its bytes,
    // small enough that no second copy of a large report is ever held.
    const kPieceSize = 1 << 22;
    const kRowHeight = 14;
    // Browsers cap an element's height (near 17.9 million pixels in some):
    // beyond this the scroll position maps onto the rows in proportion.
    const kMaxExtent = 8000000;

    const $ = (id) => document.getElementById(id);
    const txtFile = $("txtFile");
    const cmdBrowse0 = $("cmdBrowse0");
    const txtOutput = $("txtOutput");
    const cmdRip = $("cmdRip");
    const cmdSave = $("cmdSave");
    const lblFound = $("lblFound");
    const lstCodes = $("lstCodes");
    const codesExtent = lstCodes.querySelector(".codes-extent");
    const codesRows = lstCodes.querySelector(".codes-rows");
    const cmdAbout = $("cmdAbout");

    // Under test the download takes a link rather than the picker, which a
    // headless browser saves to its download folder without a dialog;
    // "memory" also keeps the bytes out of the page's private files.
    const downloadQuery = new URLSearchParams(window.location.search).get("download");
    const forceLink =
        downloadQuery === "blob" || downloadQuery === "memory" || window.tmbForceBlob === true;
    const forceMemory = downloadQuery === "memory";

    const modulePromise = createTallowmerebrook();
    // The window's own texts, from the module, once it has loaded.
    const texts = {};
    let chosenFile = null;
    let codeList = null;
    let running = false;

    // --- Message box -------------------------------------------------------

    const msgBox = $("msgBox");
    const msgQueue = [];

    function showMessage(text, title, icon) {
        return new Promise((resolve) => {
            msgQueue.push({ text, title, icon, resolve });
            if (msgQueue.length === 1) {
                presentMessage();
            }
        });
    }

    function presentMessage() {
        const message = msgQueue[0];
        $("msgTitle").textContent = message.title;
        $("msgText").textContent = message.text.replace(/\r\n/g, "\n");
        const icon = $("msgIcon");
        icon.className = "icon " + message.icon;
        icon.textContent = { critical: "\u2716", information: "i" }[message.icon] || "";
        msgBox.showModal();
        $("msgOk").focus();
    }

    $("msgOk").addEventListener("click", () => msgBox.close());
    msgBox.addEventListener("close", () => {
        const message = msgQueue.shift();
        message.resolve();
        if (msgQueue.length > 0) {
            presentMessage();
        }
    });

    function commandErrorMessage(error) {
        const outOfMemory =
            error instanceof RangeError ||
            (error && /memory/i.test(String(error.message || error)));
        const text = outOfMemory && texts.outOfMemory
            ? texts.outOfMemory
            : "This command could not finish: " + String((error && error.message) || error);
        return showMessage(text, kErrorTitle, "critical");
    }

    // One command at a time, as the window takes no input while one runs.
    async function runCommand(command) {
        if (running) {
            return;
        }
        running = true;
        document.body.classList.add("busy");
        try {
            await command();
        } catch (error) {
            await commandErrorMessage(error);
        } finally {
            document.body.classList.remove("busy");
            running = false;
        }
    }

    async function readBytes(file) {
        try {
            return new Uint8Array(await file.arrayBuffer());
        } catch (error) {
            if (error instanceof RangeError) {
                throw error;
            }
            await showMessage(
                'The file "' + file.name + '" could not be read: ' + (error.message || error.name),
                kErrorTitle,
                "critical"
            );
            return null;
        }
    }

    // --- Downloads ---------------------------------------------------------

    let lastDownload = null;
    let downloadsMade = 0;

    function downloadBlob(blob, name, cleanUp) {
        if (lastDownload !== null) {
            URL.revokeObjectURL(lastDownload.url);
            lastDownload.cleanUp();
        }
        lastDownload = { url: URL.createObjectURL(blob), cleanUp };
        const link = document.createElement("a");
        link.href = lastDownload.url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
    }

    // Asks for the target before anything else, while the click still counts
    // as the user's; null means a download link.
    function pickTarget(name, description, extension) {
        if (forceLink || typeof window.showSaveFilePicker !== "function") {
            return null;
        }
        return window.showSaveFilePicker({
            suggestedName: name,
            types: [{ description, accept: { "application/octet-stream": [extension] } }],
        });
    }

    async function writePieces(writable, nextPiece) {
        try {
            for (let piece = nextPiece(); piece.length > 0; piece = nextPiece()) {
                await writable.write(piece);
            }
        } catch (error) {
            await writable.abort();
            throw error;
        }
        await writable.close();
    }

    // The page's private files (where the browser has them) hold a large
    // report on disk, so that neither the page nor the browser keeps it in
    // memory; some browsers also refuse to download a Blob of hundreds of
    // megabytes from memory. Null where there are none, as under file://.
    async function privateFile() {
        if (forceMemory || !navigator.storage || !navigator.storage.getDirectory ||
            typeof FileSystemFileHandle === "undefined" ||
            !("createWritable" in FileSystemFileHandle.prototype)) {
            return null;
        }
        try {
            const folder = await navigator.storage.getDirectory();
            const name = "download-" + Date.now() + "-" + ++downloadsMade + ".part";
            const handle = await folder.getFileHandle(name, { create: true });
            const writable = await handle.createWritable();
            const remove = () => folder.removeEntry(name).catch(() => {});
            return { handle, writable, remove };
        } catch (error) {
            return null;
        }
    }

    // Leftovers of a page closed while it offered a download.
    async function removePrivateFiles() {
        if (!navigator.storage || !navigator.storage.getDirectory) {
            return;
        }
        try {
            const folder = await navigator.storage.getDirectory();
            for await (const name of folder.keys()) {
                if (name.startsWith("download-")) {
                    await folder.removeEntry(name);
                }
            }
        } catch (error) {
            // Nothing to remove where the page has no private files.
        }
    }

    // Writes the pieces that nextPiece returns (an empty one ends them) to
    // the picked file, or to a file that a link downloads.
    async function savePieces(target, name, nextPiece) {
        if (target !== null) {
            let handle;
            try {
                handle = await target;
            } catch (error) {
                if (error.name === "AbortError") {
                    return false;
                }
                throw error;
            }
            await writePieces(await handle.createWritable(), nextPiece);
            return true;
        }
        const file = await privateFile();
        if (file !== null) {
            try {
                await writePieces(file.writable, nextPiece);
            } catch (error) {
                file.remove();
                throw error;
            }
            downloadBlob(await file.handle.getFile(), name, file.remove);
            return true;
        }
        // Each piece becomes a Blob at once: the browser keeps its bytes,
        // and the module's buffer may be reused by the next piece.
        const parts = [];
        for (let piece = nextPiece(); piece.length > 0; piece = nextPiece()) {
            parts.push(new Blob([piece]));
        }
        downloadBlob(new Blob(parts, { type: "application/octet-stream" }), name, () => {});
        return true;
    }

    function saveBytes(target, name, bytes) {
        let given = false;
        return savePieces(target, name, () => {
            if (given) {
                return new Uint8Array(0);
            }
            given = true;
            return bytes;
        });
    }

    function extensionOf(name) {
        const dot = name.lastIndexOf(".");
        return dot > 0 ? name.slice(dot) : "";
    }

    function baseOf(name) {
        const dot = name.lastIndexOf(".");
        return dot > 0 ? name.slice(0, dot) : name;
    }

    // --- The codes list: a window onto the rows ---------------------------

    const codes = {
        count: 0,
        selected: -1,
        pinned: null,
        pool: [],

        visibleRows() {
            return Math.max(1, Math.floor(lstCodes.clientHeight / kRowHeight));
        },

        extent() {
            return Math.min(this.count * kRowHeight, kMaxExtent);
        },

        scaled() {
            return this.count * kRowHeight > kMaxExtent;
        },

        maxFirst() {
            return Math.max(0, this.count - this.visibleRows());
        },

        firstRow() {
            const top = lstCodes.scrollTop;
            if (!this.scaled()) {
                return Math.min(Math.floor(top / kRowHeight), this.count);
            }
            if (this.pinned !== null && Math.abs(this.pinned.scrollTop - top) < 1) {
                return this.pinned.first;
            }
            const maxScroll = this.extent() - lstCodes.clientHeight;
            return maxScroll > 0 ? Math.round((top / maxScroll) * this.maxFirst()) : 0;
        },

        setFirstRow(first) {
            if (!this.scaled()) {
                lstCodes.scrollTop = first * kRowHeight;
                return;
            }
            const maxScroll = this.extent() - lstCodes.clientHeight;
            lstCodes.scrollTop = (first / this.maxFirst()) * maxScroll;
            this.pinned = { scrollTop: lstCodes.scrollTop, first };
        },

        reset(count) {
            this.count = count;
            this.selected = -1;
            this.pinned = null;
            codesExtent.style.height = this.extent() + "px";
            lstCodes.scrollTop = 0;
            this.render();
        },

        render() {
            const first = this.firstRow();
            // Scaled, the rows stand at the top of the view and a part row
            // below them would lengthen the scroll range.
            const room = this.visibleRows() + (this.scaled() ? 0 : 1);
            const shown = Math.max(0, Math.min(this.count - first, room));
            codesRows.style.top =
                (this.scaled() ? lstCodes.scrollTop : first * kRowHeight) + "px";
            while (this.pool.length < shown) {
                const row = document.createElement("div");
                row.setAttribute("role", "option");
                codesRows.appendChild(row);
                this.pool.push(row);
            }
            for (let k = 0; k < this.pool.length; ++k) {
                const row = this.pool[k];
                if (k >= shown) {
                    row.hidden = true;
                    row.classList.remove("selected", "current");
                    continue;
                }
                const index = first + k;
                row.hidden = false;
                row.textContent = codeList.row(index);
                row.dataset.index = String(index);
                const selected = index === this.selected;
                row.classList.toggle("selected", selected);
                row.classList.toggle("current", selected);
                row.setAttribute("aria-selected", selected ? "true" : "false");
            }
        },

        select(index) {
            if (this.count === 0) {
                return;
            }
            this.selected = Math.max(0, Math.min(index, this.count - 1));
            const first = this.firstRow();
            const visible = this.visibleRows();
            if (this.selected < first) {
                this.setFirstRow(this.selected);
            } else if (this.selected >= first + visible) {
                this.setFirstRow(this.selected - visible + 1);
            }
            this.render();
        },
    };

    lstCodes.addEventListener("scroll", () => codes.render());

    lstCodes.addEventListener("mousedown", (event) => {
        const row = event.target.closest(".codes-rows > div");
        if (row !== null) {
            codes.select(Number(row.dataset.index));
        }
    });

    lstCodes.addEventListener("keydown", (event) => {
        const page = Math.max(1, codes.visibleRows() - 1);
        const at = codes.selected;
        const moves = {
            ArrowUp: at - 1,
            ArrowDown: at + 1,
            PageUp: at - page,
            PageDown: at < 0 ? page : at + page,
            Home: 0,
            End: codes.count - 1,
        };
        if (!(event.key in moves) || event.altKey || event.ctrlKey || event.metaKey) {
            return;
        }
        event.preventDefault();
        codes.select(at < 0 && event.key !== "End" ? Math.max(0, moves[event.key]) : moves[event.key]);
    });

    // Copying takes the selected row's text, as the window's list does.
    lstCodes.addEventListener("copy", (event) => {
        if (codes.selected >= 0) {
            event.clipboardData.setData("text/plain", codeList.row(codes.selected));
            event.preventDefault();
        }
    });

    // --- The window's commands --------------------------------------------

    // The report's name is the cheat file's with its ending made "txt", as
    // the window makes it when the Save dialog is accepted with that name.
    function outputNameFor(name) {
        return name.length >= kOutputRenameLength
            ? name.slice(0, name.length - kOutputRenameLength) + "txt"
            : name;
    }

    cmdBrowse0.addEventListener("change", () => {
        // A cancelled chooser leaves the previous file in place.
        if (cmdBrowse0.files.length === 0) {
            return;
        }
        chosenFile = cmdBrowse0.files[0];
        txtFile.value = chosenFile.name;
        txtOutput.value = outputNameFor(chosenFile.name);
    });

    async function cmdRip_Click() {
        const tmb = await modulePromise;
        if (txtFile.value === "") {
            await showMessage(texts.selectFile, kAppTitle, "none");
            return;
        }
        let bytes = await readBytes(chosenFile);
        if (bytes === null) {
            return;
        }
        const list = new tmb.CodeList(bytes);
        bytes = null;
        const message = list.message();
        if (message !== "") {
            list.delete();
            await showMessage(message, kErrorTitle, "critical");
            return;
        }
        if (codeList !== null) {
            codeList.delete();
        }
        codeList = list;
        lblFound.value = String(list.count());
        codes.reset(list.count());
        document.documentElement.dataset.extracted = String(++extractions);
    }

    let extractions = 0;
    let saves = 0;

    async function cmdSave_Click() {
        const name = txtOutput.value;
        if (name === "") {
            await modulePromise;
            await showMessage(texts.noOutput, kAppTitle, "none");
            return;
        }
        const target = pickTarget(name, "Plain text files (*.txt)", ".txt");
        const tmb = await modulePromise;
        // Before any extraction the list is empty: the report is its header.
        const list = codeList !== null ? codeList : new tmb.CodeList(new Uint8Array(0));
        try {
            list.reportBegin();
            if (!(await savePieces(target, name, () => list.reportNext(kPieceSize)))) {
                return;
            }
        } finally {
            if (list !== codeList) {
                list.delete();
            }
        }
        // After a save the first code is the selected one.
        codes.select(0);
        document.documentElement.dataset.saved = String(++saves);
    }

    async function cmdAbout_Click() {
        await modulePromise;
        await showMessage(texts.about, texts.aboutTitle, "information");
    }

    cmdRip.addEventListener("click", () => runCommand(cmdRip_Click));
    cmdSave.addEventListener("click", () => runCommand(cmdSave_Click));
    cmdAbout.addEventListener("click", () => runCommand(cmdAbout_Click));

    // Alt+A presses About, as its caption's underlined letter says.
    document.addEventListener("keydown", (event) => {
        if (event.altKey && !event.ctrlKey && event.key.toLowerCase() === "a" && !msgBox.open) {
            event.preventDefault();
            cmdAbout.click();
        }
    });

    // --- The companion's functions ----------------------------------------

    const cmpMessages = $("cmpMessages");
    const stTable = $("stTable");

    for (const select of document.querySelectorAll("select.encoding")) {
        for (const [value, caption] of [
            ["", "windows-1252 (the default)"],
            ["cp932", "cp932"],
            ["gbk", "gbk"],
            ["utf-8", "utf-8"],
        ]) {
            select.appendChild(new Option(caption, value));
        }
    }

    // Null, after saying so, when no file was chosen in the chooser.
    async function chosenBytes(input) {
        if (input.files.length === 0) {
            await modulePromise;
            await showMessage(texts.selectFile, kAppTitle, "none");
            return null;
        }
        return readBytes(input.files[0]);
    }

    function showCompanionResult(result) {
        cmpMessages.textContent = result.messages;
        return result.ok;
    }

    const kExportNames = { par: "-par.txt", snes9x: "-snes9x.cht", retroarch: "-retroarch.cht" };

    async function cmdExport_Click() {
        const format = $("expFormat").value;
        const input = $("expCheat");
        const name = input.files.length > 0 ? baseOf(input.files[0].name) + kExportNames[format] : "";
        const target = input.files.length > 0 ? pickTarget(name, format, extensionOf(name)) : null;
        const cheat = await chosenBytes(input);
        if (cheat === null) {
            return;
        }
        const tmb = await modulePromise;
        const result = tmb.exportCodes(cheat, format, $("expEncoding").value,
            input.files[0].name, name);
        if (showCompanionResult(result)) {
            await saveBytes(target, name, result.bytes);
        }
    }

    async function cmdImport_Click() {
        const input = $("impList");
        const source = input.files.length > 0 ? input.files[0].name : "";
        const name = extensionOf(source).toLowerCase() === ".cht"
            ? baseOf(source) + "-zsnes.cht"
            : baseOf(source) + ".cht";
        const target = source !== "" ? pickTarget(name, "Zsnes CHT files (*.cht)", ".cht") : null;
        const list = await chosenBytes(input);
        if (list === null) {
            return;
        }
        const tmb = await modulePromise;
        const result = tmb.importCodes(list, $("impEncoding").value, source, name);
        if (showCompanionResult(result)) {
            await saveBytes(target, name, result.bytes);
        }
    }

    async function stateInputs() {
        const state = await chosenBytes($("stState"));
        if (state === null) {
            return null;
        }
        const cheat = await chosenBytes($("stCheat"));
        if (cheat === null) {
            return null;
        }
        return {
            state,
            cheat,
            codes: $("stCodes").value.trim(),
            stateName: $("stState").files[0].name,
            cheatName: $("stCheat").files[0].name,
        };
    }

    // The standard output of --show-state is tab-separated: one table row a line.
    function showStateTable(text) {
        stTable.replaceChildren();
        const lines = text.split("\n");
        if (lines[lines.length - 1] === "") {
            lines.pop();
        }
        lines.forEach((line, at) => {
            const row = stTable.insertRow();
            for (const field of line.split("\t")) {
                const cell = document.createElement(at === 0 ? "th" : "td");
                cell.textContent = field;
                row.appendChild(cell);
            }
        });
    }

    async function cmdShowState_Click() {
        const inputs = await stateInputs();
        if (inputs === null) {
            return;
        }
        const tmb = await modulePromise;
        const result = tmb.showState(inputs.state, inputs.cheat, inputs.codes, inputs.stateName,
            inputs.cheatName);
        showStateTable(showCompanionResult(result) ? result.text : "");
    }

    async function cmdApply_Click() {
        const state = $("stState");
        const source = state.files.length > 0 ? state.files[0].name : "";
        const name = baseOf(source) + "-patched" + extensionOf(source);
        const target =
            source !== "" && $("stCheat").files.length > 0
                ? pickTarget(name, "Save state", extensionOf(source) || ".bin")
                : null;
        const inputs = await stateInputs();
        if (inputs === null) {
            return;
        }
        const tmb = await modulePromise;
        const result = tmb.applyToState(inputs.state, inputs.cheat, inputs.codes,
            inputs.stateName, inputs.cheatName, name);
        if (showCompanionResult(result)) {
            await saveBytes(target, name, result.bytes);
        }
    }

    const companionCommands = {
        cmdExport: cmdExport_Click,
        cmdImport: cmdImport_Click,
        cmdShowState: cmdShowState_Click,
        cmdApply: cmdApply_Click,
    };
    for (const [id, command] of Object.entries(companionCommands)) {
        $(id).addEventListener("click", () =>
            runCommand(async () => {
                await command();
                document.documentElement.dataset.companion = String(++companionRuns);
            })
        );
    }
    let companionRuns = 0;

    removePrivateFiles();
    modulePromise.then(
        (tmb) => {
            for (const key of ["selectFile", "noOutput", "about", "aboutTitle", "outOfMemory"]) {
                texts[key] = tmb.messageFor(key);
            }
            document.documentElement.dataset.ready = "yes";
        },
        (error) => commandErrorMessage(error)
    );
    txtFile.focus();
})();
