// A stand-in for the module with its interface, for working on the page
// without a WebAssembly build: rows and report are simplified, not the
// program's own.
function createTallowmerebrook() {
    const encoder = new TextEncoder();
    class CodeList {
        constructor(bytes) {
            this.bytes = bytes;
        }
        message() {
            return this.bytes.length === 0 ? "The selected file is empty" : "";
        }
        count() {
            return Math.floor(this.bytes.length / 28);
        }
        row(i) {
            return ("Code " + i).padEnd(22) + String(i).padEnd(11) + i.toString(16).toUpperCase().padEnd(10);
        }
        reportBegin() {
            this.next = -6;
        }
        reportNext() {
            const header = ["Tallowmerebrook v1.2    ", "by: Quorn_Wimble, Oskelt", "https://example.org/", "",
                "No.  Description           Decimal    Hex", "-".repeat(43)];
            if (this.next >= this.count()) {
                return new Uint8Array(0);
            }
            const line = this.next < 0 ? header[this.next + 6] : String(this.next + 1).padStart(3, "0") + "  " + this.row(this.next);
            this.next += 1;
            return encoder.encode(line + "\r\n");
        }
        delete() {}
    }
    const result = (bytes) => ({ ok: true, bytes, messages: "" });
    return Promise.resolve({
        CodeList,
        exportCodes: (bytes, format) => result(encoder.encode(format + "\n")),
        importCodes: (bytes) => result(bytes),
        showState: () => ({ ok: true, text: "No.\tDescription\n001\tLives\n", messages: "" }),
        applyToState: (state) => result(state),
    });
}
