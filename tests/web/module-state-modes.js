// The web module's save-state modes against the companion, on the sample
// states and cheat file: showState gives the listing that --show-state
// prints, applyToState the very bytes of the file that --apply-to writes
// (compressed again by the same zlib), each with the same lines on standard
// error.
//
//   node module-state-modes.js MODULE.js COMPANION SAMPLES-FOLDER
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// Resolved here, as the companion runs in a folder of its own.
const [modulePath, companion, samples] = process.argv.slice(2).map((arg) => path.resolve(arg));
// What ctest counts as a test skipped, with the reason in its output.
const kSkipped = 77;

const kCheat = 'game.cht';
const cases = [
    { name: 'ShowGzipFreezeFile', apply: false, state: 'game.000', codes: '' },
    { name: 'ShowRzipRastate', apply: false, state: 'game.state', codes: '' },
    { name: 'ShowChosenCodesOfRzipRastate', apply: false, state: 'game.state', codes: '2-4' },
    { name: 'ShowSignedState', apply: false, state: 'game.zst', codes: '' },
    { name: 'ApplyToGzipFreezeFile', apply: true, state: 'game.000', codes: '' },
    { name: 'ApplyToRzipRastate', apply: true, state: 'game.state', codes: '' },
    { name: 'ApplyChosenCodesToGzipFreezeFile', apply: true, state: 'game.000', codes: '3' },
    { name: 'ApplyToSignedState', apply: true, state: 'game.zst', codes: '' },
];

function runCompanion(dir, test, output) {
    const args = test.apply ? ['--apply-to', test.state, '-o', output] : ['--show-state', test.state];
    if (test.codes !== '') {
        args.push('--codes', test.codes);
    }
    args.push(kCheat);
    const run = childProcess.spawnSync(companion, args, { cwd: dir });
    if (run.error) {
        throw run.error;
    }
    return {
        status: run.status,
        bytes: test.apply ? fs.readFileSync(path.join(dir, output)) : run.stdout,
        messages: run.stderr,
    };
}

function runModule(tmb, dir, test, output) {
    const state = fs.readFileSync(path.join(dir, test.state));
    const cheat = fs.readFileSync(path.join(dir, kCheat));
    const result = test.apply
        ? tmb.applyToState(state, cheat, test.codes, test.state, kCheat, output)
        : tmb.showState(state, cheat, test.codes, test.state, kCheat);
    return { ok: result.ok, bytes: Buffer.from(result.bytes), messages: Buffer.from(result.messages) };
}

// Where two byte strings first differ, for the failure's message.
function firstDifference(a, b) {
    let at = 0;
    while (at < a.length && at < b.length && a[at] === b[at]) {
        ++at;
    }
    return `lengths ${a.length} and ${b.length}, first difference at byte ${at}`;
}

async function main() {
    if (!fs.existsSync(companion)) {
        console.log(`No companion at "${companion}" to compare the module with: build the dev ` +
            'preset\'s tallowmerebrook-cli, or configure with -DTALLOWMEREBROOK_WEB_COMPANION=PATH');
        return kSkipped;
    }
    const tmb = await require(modulePath)();
    let failures = 0;
    for (const test of cases) {
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tallowmerebrook-web-'));
        try {
            for (const name of [test.state, kCheat]) {
                fs.copyFileSync(path.join(samples, name), path.join(dir, name));
            }
            const output = 'patched' + path.extname(test.state);
            const expected = runCompanion(dir, test, output);
            const got = runModule(tmb, dir, test, output);
            const faults = [];
            if (expected.status !== 0) {
                faults.push(`the companion failed with ${expected.status}: ${expected.messages}`);
            }
            if (!got.ok) {
                faults.push('the module failed');
            }
            if (!got.bytes.equals(expected.bytes)) {
                faults.push('the output differs: ' + firstDifference(got.bytes, expected.bytes));
            }
            if (!got.messages.equals(expected.messages)) {
                faults.push(`the messages differ:\n${got.messages}\nnot\n${expected.messages}`);
            }
            for (const fault of faults) {
                console.log(`${test.name}: ${fault}`);
            }
            console.log(`${test.name}: ${faults.length === 0 ? 'passed' : 'FAILED'}`);
            failures += faults.length === 0 ? 0 : 1;
        } finally {
            fs.rmSync(dir, { recursive: true, force: true });
        }
    }
    return failures === 0 ? 0 : 1;
}

main().then((status) => process.exit(status), (error) => {
    console.log(error);
    process.exit(1);
});
