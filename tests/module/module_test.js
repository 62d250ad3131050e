// node module_test.js MODULE: the module of the web page, built with a small
// memory limit, as the page's browser loads it with no eval allowed (node
// runs with code generation from strings forbidden): running out of memory
// is each function's message, after which the module still works.
"use strict";
const assert = require("assert");

const create = require(process.argv[2]);

function record(word, description) {
    const bytes = new Uint8Array(28).fill(0x20);
    bytes[2] = word & 0xff;
    bytes[3] = word >> 8;
    bytes.fill(0, 8);
    bytes.set(new TextEncoder().encode(description), 8);
    return bytes;
}

create().then((tmb) => {
    const huge = new Uint8Array(96 << 20);
    const outOfMemory = "tallowmerebrook-cli: there is not enough memory to finish\n";

    const list = new tmb.CodeList(huge);
    assert.strictEqual(list.message(), tmb.messageFor("outOfMemory"));
    assert.strictEqual(list.message(), "There is not enough memory to finish this command.");
    assert.strictEqual(list.count(), 0);
    assert.strictEqual(list.reportNext(100).length, 0);
    list.delete();

    const cases = [
        ["exportCodes", () => tmb.exportCodes(huge, "par", "")],
        ["importCodes", () => tmb.importCodes(huge, "")],
        ["showState", () => tmb.showState(huge, record(1, "x"), "")],
        ["applyToState", () => tmb.applyToState(huge, record(1, "x"), "")],
    ];
    for (const [name, run] of cases) {
        const result = run();
        assert.strictEqual(result.ok, false, name);
        assert.strictEqual(result.bytes.length, 0, name);
        assert.strictEqual(result.messages, outOfMemory, name);
    }

    const small = new tmb.CodeList(record(0x1234, "Lives"));
    assert.strictEqual(small.message(), "");
    assert.strictEqual(small.count(), 1);
    assert.strictEqual(small.row(0), "Lives                 7751       1E47      ");
    small.delete();
    const exported = tmb.exportCodes(record(0x1234, "Lives"), "par", "");
    assert.strictEqual(exported.ok, true);
    assert.strictEqual(new TextDecoder().decode(exported.bytes), "20123420 : Lives\n");
    console.log("module_test: passed");
});
