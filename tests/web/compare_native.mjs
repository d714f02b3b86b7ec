// Native against WebAssembly: random cases of the three modes, `pair` and
// `nearest`, given to the native ostrevo-calc and to the page's module. The
// modes go through the page's Calculate button (ostrevo_calculate); exit
// status, standard output and standard error must agree byte for byte.
// Usage: node compare_native.mjs NATIVE_OSTREVO_CALC SITE_DIR [CASES] [SEED]
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [nativeCli, siteDir, caseArg = '400', seedArg = '17'] = process.argv.slice(2);
if (!nativeCli || !siteDir) {
  console.error('usage: node compare_native.mjs NATIVE_OSTREVO_CALC SITE_DIR [CASES] [SEED]');
  process.exit(64);
}

// mulberry32: a small seeded generator, so a failure can be replayed.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = generator(Number(seedArg));
const pick = (items) => items[Math.floor(random() * items.length)];
const chance = (p) => random() < p;
const digits = (n) => Array.from({ length: n }, () => Math.floor(random() * 10)).join('');

// The field texts of the three modes: as people type them, and the texts at
// the edges of the grammar.
function fieldText(separator) {
  const kind = random();
  if (kind < 0.45) {
    const whole = String(1 + Math.floor(random() * 100000));
    return chance(0.5) ? whole : whole + separator + digits(1 + Math.floor(random() * 6));
  }
  if (kind < 0.6) return digits(1) + separator + digits(3) + 'e' + pick(['', '-', '+']) + digits(1 + Math.floor(random() * 2));
  if (kind < 0.7) return pick(['1' + separator + '2', '1' + separator + '19', '1' + separator + '25', '0', '-32', ' 12 ', separator]);
  return pick(['', ' ', 'abc', '1 5', '1' + separator + '5' + separator + '5', '1e5000', '1e400', '9'.repeat(310),
    '-1e-400', '12345678901234567890123', '5' + (separator === ',' ? '.' : ',') + '5', '0' + separator + '125']);
}

// Values as engineers write them, for pair and nearest.
function engineering(low, high) {
  const value = low + random() * (high - low);
  const prefixes = [['', 1], ['k', 1e3], ['m', 1e-3], ['u', 1e-6], ['M', 1e6]];
  const [prefix, scale] = pick(prefixes);
  const scaled = value / scale;
  if (scaled < 1e-3 || scaled >= 1e4) return String(Number(value.toPrecision(3)));
  const text = String(Number(scaled.toPrecision(1 + Math.floor(random() * 4))));
  return chance(0.15) && text.includes('.') && prefix ? text.replace('.', prefix) : text + prefix;
}

// A case of the three modes: the mode, its two texts and the separator.
function modeCase() {
  const mode = pick(['vout', 'r1', 'r2']);
  const separator = pick(['.', ',']);
  return { mode, separator, a: fieldText(separator), b: fieldText(separator) };
}

function modeArgs({ mode, separator, a, b }) {
  const args = [];
  if (separator === ',' || chance(0.3)) args.push('--decimal-separator', separator);
  args.push(mode, a, b);
  return args;
}

// The page's Calculate button with the texts in the fields the command
// line's mode reads them into: vout R1 R2, r1 VOUT R2, r2 VOUT R1.
function runCalculate({ mode, separator, a, b }) {
  const index = ['vout', 'r1', 'r2'].indexOf(mode);
  const fields = [['', a, b], [a, '', b], [a, b, '']][index];
  const answer = JSON.parse(module.ccall('ostrevo_calculate', 'string',
    ['number', 'string', 'string', 'string', 'number', 'number'],
    [index, ...fields, separator.charCodeAt(0), english]));
  // As the command line prints each outcome: the lines on stdout; a notice
  // as "Caption: text" on stderr, status 1; an error's text, status 2.
  if (answer.lines) return { status: 0, out: answer.lines.map((line) => line + '\n').join(''), err: '' };
  if (answer.notice) return { status: 1, out: '', err: `${answer.notice.caption}: ${answer.notice.text}\n` };
  return { status: 2, out: '', err: answer.error + '\n' };
}

function pairCase() {
  const args = ['pair', chance(0.93) ? engineering(1.3, 40) : pick(['1', '0', '-5', 'x', '1.25'])];
  args.push('--series', pick(['E6', 'E12', 'E24', 'E48', 'E96', 'E192']));
  if (chance(0.3)) args.push('--r1', engineering(10, 10000));
  else if (chance(0.3)) args.push('--r1-range', engineering(50, 300) + '..' + engineering(300, 5000));
  if (chance(0.3)) args.push('--vref', pick(['1.25', '1.2', '0.6', '2.5', '1.24']));
  if (chance(0.25)) args.push('--vref-range', pick(['1.2..1.3', '1.225..1.27', '1.24..1.26']));
  if (chance(0.4)) args.push('--iadj', pick(['50u', '100u', '0', '46u', '0.0001']));
  if (chance(0.25)) args.push('--iadj-range', pick(['50u..100u', '20u..120u', '0..50u']));
  if (chance(0.5)) args.push('--tolerance', pick(['0', '0.1', '0.5', '1', '2', '5', '10']));
  if (chance(0.2)) args.push('--min-current', pick(['1m', '3.5m', '5m', '10m']));
  if (chance(0.6)) args.push('--count', String(1 + Math.floor(random() * 25)));
  args.push('--format', pick(['table', 'table', 'csv', 'json']));
  return args;
}

function nearestCase() {
  const value = chance(0.9) ? engineering(0.1, 2e7) : pick(['0', '-1', 'abc', '1e30', '4k7k']);
  const args = ['nearest', value];
  if (chance(0.8)) args.push('--series', pick(['E6', 'E12', 'E24', 'E48', 'E96', 'E192']));
  if (chance(0.5)) args.push('--format', pick(['table', 'json']));
  return args;
}

const require = createRequire(import.meta.url);
const createOstrevo = require(path.resolve(siteDir, 'ostrevo.js'));
// Node's fetch() cannot read a file path, so the module is handed its bytes.
const module = await createOstrevo({ wasmBinary: readFileSync(path.resolve(siteDir, 'ostrevo.wasm')) });

// The native side runs in the C locale, which speaks English.
const english = JSON.parse(module.ccall('ostrevo_languages', 'string', [], [])).indexOf('en');

function runWasm(args) {
  const answer = JSON.parse(module.ccall('ostrevo_run', 'string', ['string', 'number', 'number'],
    [args.map((arg) => arg + '\n').join(''), '.'.charCodeAt(0), english]));
  return { status: answer.status, out: answer.out, err: answer.err };
}

function runNative(args) {
  // The C locale: the point, as the module is given.
  const result = spawnSync(nativeCli, args, { env: { ...process.env, LC_ALL: 'C' }, encoding: 'utf8' });
  return { status: result.status, out: result.stdout, err: result.stderr };
}

const total = Number(caseArg);
const kinds = { mode: 0, pair: 0, nearest: 0 };
const statuses = {};
let passed = 0;
let failed = 0;
for (let i = 0; i < total; ++i) {
  const kind = pick(['mode', 'mode', 'pair', 'pair', 'nearest']);
  let args;
  let wasm;
  if (kind === 'mode') {
    const c = modeCase();
    args = modeArgs(c);
    wasm = runCalculate(c);
  } else {
    args = kind === 'pair' ? pairCase() : nearestCase();
    wasm = runWasm(args);
  }
  kinds[kind] += 1;
  const native = runNative(args);
  statuses[native.status] = (statuses[native.status] || 0) + 1;
  if (native.status === wasm.status && native.out === wasm.out && native.err === wasm.err) {
    ++passed;
  } else {
    ++failed;
    console.log(`FAIL ${JSON.stringify(args)}`);
    console.log(`  native ${JSON.stringify(native)}`);
    console.log(`  wasm   ${JSON.stringify(wasm)}`);
  }
}
console.log(`cases: ${kinds.mode} modes, ${kinds.pair} pair, ${kinds.nearest} nearest; ` +
  `exit statuses ${JSON.stringify(statuses)}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
