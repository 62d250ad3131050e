// node state_modes_test.js MODULE COMPANION SAMPLES: the module's
// save-state modes against the companion, on the sample states of each kind
// and the sample cheat file. showState gives the listing that --show-state
// prints and applyToState the very bytes of the file that --apply-to writes
// (compressed again by the same zlib), each with the same lines on standard
// error. Without the companion it stops with 77, which ctest counts as
// skipped.
"use strict";
const assert = require("assert");
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

// Resolved here, as the companion runs in a folder of its own.
const [modulePath, companion, samples] = process.argv.slice(2).map((arg) => path.resolve(arg));

const cheatName = "game.cht";
const cases = [
    { name: "ShowGzipFreezeFile", apply: false, state: "game.000", codes: "" },
    { name: "ShowRzipRastate", apply: false, state: "game.state", codes: "" },
    { name: "ShowChosenCodesOfRzipRastate", apply: false, state: "game.state", codes: "2-4" },
    { name: "ShowSignedState", apply: false, state: "game.zst", codes: "" },
    { name: "ApplyToGzipFreezeFile", apply: true, state: "game.000", codes: "" },
    { name: "ApplyToRzipRastate", apply: true, state: "game.state", codes: "" },
    { name: "ApplyChosenCodesToGzipFreezeFile", apply: true, state: "game.000", codes: "3" },
    { name: "ApplyToSignedState", apply: true, state: "game.zst", codes: "" },
];

function runCompanion(dir, test, output) {
    const args = test.apply ? ["--apply-to", test.state, "-o", output] : ["--show-state", test.state];
    if (test.codes !== "") {
        args.push("--codes", test.codes);
    }
    args.push(cheatName);
    const run = childProcess.spawnSync(companion, args, { cwd: dir });
    if (run.error) {
        throw run.error;
    }
    assert.strictEqual(run.status, 0, `${test.name}: the companion failed: ${run.stderr}`);
    return {
        bytes: test.apply ? fs.readFileSync(path.join(dir, output)) : run.stdout,
        messages: run.stderr.toString(),
    };
}

function runModule(tmb, dir, test, output) {
    const state = fs.readFileSync(path.join(dir, test.state));
    const cheat = fs.readFileSync(path.join(dir, cheatName));
    const result = test.apply
        ? tmb.applyToState(state, cheat, test.codes, test.state, cheatName, output)
        : tmb.showState(state, cheat, test.codes, test.state, cheatName);
    assert.strictEqual(result.ok, true, `${test.name}: ${result.messages}`);
    return { bytes: Buffer.from(result.bytes), messages: result.messages };
}

if (!fs.existsSync(companion)) {
    console.log(`state_modes_test: no companion at "${companion}" to compare the module with:` +
        " build the dev preset's tallowmerebrook-cli, or name one with" +
        " -DTALLOWMEREBROOK_WEB_COMPANION=PATH");
    process.exit(77);
}

require(modulePath)().then((tmb) => {
    for (const test of cases) {
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tallowmerebrook-web-"));
        try {
            for (const name of [test.state, cheatName]) {
                fs.copyFileSync(path.join(samples, name), path.join(dir, name));
            }
            const output = "patched" + path.extname(test.state);
            const expected = runCompanion(dir, test, output);
            const got = runModule(tmb, dir, test, output);
            assert.strictEqual(got.messages, expected.messages, test.name);
            assert.ok(got.bytes.equals(expected.bytes),
                `${test.name}: ${got.bytes.length} bytes, not the companion's ${expected.bytes.length}` +
                ` or not the same`);
        } finally {
            fs.rmSync(dir, { recursive: true, force: true });
        }
    }
    console.log("state_modes_test: passed");
}).catch((error) => {
    console.log(error);
    process.exit(1);
});
