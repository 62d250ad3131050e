// A stand-in for the module with its interface, for working on the page
// without a WebAssembly build: its rows and report follow the program's, its
// companion functions only hand their input back.
function createTallowmerebrook() {
    const decoder = new TextDecoder("windows-1252");
    const toByte = new Map();
    for (let b = 0; b < 256; ++b) {
        toByte.set(decoder.decode(new Uint8Array([b])), b);
    }
    const header = ["Tallowmerebrook v1.2    ", "by: Quorn_Wimble, Oskelt",
        "https://tallowmerebrook.example.org/", "",
        "No.  Description           Decimal    Hex", "-".repeat(43)];

    class CodeList {
        constructor(bytes) {
            this.bytes = bytes.slice();
        }
        message() {
            return this.bytes.length === 0 ? "The selected file is empty" : "";
        }
        count() {
            return Math.floor(this.bytes.length / 28);
        }
        row(i) {
            const at = i * 28;
            const offset = this.bytes[at + 2] + 256 * this.bytes[at + 3] + 3091;
            const field = this.bytes.subarray(at + 8, at + 26);
            const end = field.indexOf(0);
            let description = decoder.decode(end < 0 ? field : field.subarray(0, end));
            description = end < 0 ? description : (description || "N/A").padEnd(17);
            let hex = offset.toString(16).toUpperCase();
            hex = hex.length % 2 ? "0" + hex : hex;
            return description.padEnd(18) + "    " + String(offset).padEnd(10) + " " +
                hex.padEnd(10);
        }
        reportBegin() {
            this.next = -header.length;
        }
        reportNext(n) {
            let text = "";
            while (text.length < n - 64 && this.next < this.count()) {
                text += this.next < 0
                    ? header[this.next + header.length]
                    : String(this.next + 1).padStart(3, "0") + "  " + this.row(this.next);
                text += "\r\n";
                this.next += 1;
            }
            return Uint8Array.from(text, (c) => toByte.get(c));
        }
        delete() {}
    }
    const handBack = (bytes) => ({ ok: true, bytes, messages: "" });
    return Promise.resolve({
        CodeList,
        exportCodes: (bytes) => handBack(bytes),
        importCodes: (bytes) => handBack(bytes),
        showState: () => ({ ok: true, text: "No.\tDescription\n001\tLives\n", messages: "" }),
        applyToState: (state) => handBack(state),
        messageFor: (key) => ({
            selectFile: "Please select a file.",
            noOutput: "No output file.",
            about: "About text",
            aboutTitle: "About Tallowmerebrook v1.1",
            outOfMemory: "There is not enough memory to finish this command.",
        })[key] || "",
    });
}
