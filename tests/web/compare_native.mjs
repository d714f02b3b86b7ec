// Native against WebAssembly: random cases of the three modes, `pair`,
// `check` and `nearest`, in English and Russian, with either separator, given to the
// native ostrevo-calc and to the page's module. The modes go through the
// page's Calculate button (ostrevo_calculate) and must print byte for byte
// what the command line prints; pair and nearest through the page's
// ostrevo_pair, ostrevo_check and ostrevo_nearest, whose exact figures,
// cells, verdicts, refusals and warnings must be the command line's json,
// table and messages; the module's order of the rows by every column
// (ostrevo_pair_order), both ways, must follow the native figures with ties
// in the engine's rank.
// The board statistics (ostrevo_statistics) must be yield's json, table and
// refusals for the same seed.
// Pairs of up to four resistors (--parts) and pairs from a parts bin
// (--stock: a list, a BOM and a KiCad schematic, the module given each
// file's text as the page reads it) must agree the same way, and so must
// the values each file leaves out.
// Usage: node compare_native.mjs NATIVE_OSTREVO_CALC SITE_DIR [CASES] [SEED]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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

// Each case is asked in a language and with a separator; the native side
// is told both on its command line (its locale, C, would say English and '.').
function setting() {
  return { language: pick(['en', 'ru']), separator: pick(['.', ',']) };
}

function settingArgs({ language, separator }) {
  const args = [];
  if (language === 'ru' || chance(0.3)) args.push('--language', language);
  if (separator === ',' || chance(0.3)) args.push('--decimal-separator', separator);
  return args;
}

function runNative(args, cwd = undefined) {
  const result = spawnSync(nativeCli, args, { env: { ...process.env, LC_ALL: 'C' }, encoding: 'utf8', cwd });
  return { status: result.status, out: result.stdout, err: result.stderr };
}

// The lines of ostrevo-calc's standard error, without its name.
function messages(err) {
  return err.split('\n').filter((line) => line !== '').map((line) => line.replace(/^ostrevo-calc: /, ''));
}

// The cells of an aligned table line: columns stand two blanks apart.
function tableCells(line) {
  return line.trim().split(/ {2,}/);
}

// --- The three modes: the page's Calculate button against the command
// line's vout, r1 and r2, byte for byte.

function modeCase() {
  const s = setting();
  return { ...s, mode: pick(['vout', 'r1', 'r2']), a: fieldText(s.separator), b: fieldText(s.separator) };
}

function compareMode(c) {
  const args = [...settingArgs(c), c.mode, c.a, c.b];
  const native = runNative(args);
  // The texts go in the fields the command line's mode reads them into:
  // vout R1 R2, r1 VOUT R2, r2 VOUT R1.
  const index = ['vout', 'r1', 'r2'].indexOf(c.mode);
  const fields = [['', c.a, c.b], [c.a, '', c.b], [c.a, c.b, '']][index];
  const answer = JSON.parse(module.ccall('ostrevo_calculate', 'string',
    ['number', 'string', 'string', 'string', 'number', 'number'],
    [index, ...fields, c.separator.charCodeAt(0), languageIndex[c.language]]));
  // As the command line prints each outcome: the lines on stdout; a notice
  // as "Caption: text" on stderr, status 1; an error's text, status 2.
  let wasm;
  if (answer.lines) wasm = { status: 0, out: answer.lines.map((line) => line + '\n').join(''), err: '' };
  else if (answer.notice) wasm = { status: 1, out: '', err: `${answer.notice.caption}: ${answer.notice.text}\n` };
  else wasm = { status: 2, out: '', err: answer.error + '\n' };
  const same = native.status === wasm.status && native.out === wasm.out && native.err === wasm.err;
  return { args, status: native.status, problems: same ? [] : [`native ${JSON.stringify(native)}`, `wasm   ${JSON.stringify(wasm)}`] };
}

// --- pair and nearest: the module's answer (ostrevo_pair, ostrevo_nearest)
// against ostrevo-calc's json (the same exact figures), its table (the same
// cells) and its standard error (the same refusal and warnings, each naming
// its field as its face does).

// The page's field ids with the command line's names of them and the
// page's own, in each language.
const FIELD_NAMES = {
  vout: ['VOUT', 'Vout', 'Vout'],
  value: ['VALUE', 'Resistance', 'Сопротивление'],
  series: ['--series', 'Series', 'Ряд'],
  r1: ['--r1', 'R1', 'R1'],
  r1Range: ['--r1-range', 'R1', 'R1'],
  vref: ['--vref', 'Vref', 'Vref'],
  vrefRange: ['--vref-range', 'Vref', 'Vref'],
  iadj: ['--iadj', 'Iadj', 'Iadj'],
  iadjRange: ['--iadj-range', 'Iadj', 'Iadj'],
  tolerance: ['--tolerance', 'Tolerance', 'Допуск'],
  minCurrent: ['--min-current', 'Minimum current in R1', 'Мин. ток через R1'],
  count: ['--count', 'Number of pairs', 'Число пар'],
  regulator: ['--regulator', 'Regulator', 'Стабилизатор'],
  dividerRatio: ['--divider-ratio', 'Divider current', 'Ток делителя'],
  r2: ['--r2', 'R2', 'R2'],
  window: ['--spec', 'Output window', 'Окно Vout'],
  rDist: ['--r-dist', 'R1, R2 distribution', 'Распределение R1, R2'],
  vrefDist: ['--vref-dist', 'Vref distribution', 'Распределение Vref'],
  temp: ['--temp', 'Temperature, °C', 'Температура, °C'],
  tcr: ['--tcr', "Resistors' TCR, ppm/°C", 'ТКС резисторов, ppm/°C'],
  vrefTc: ['--vref-tc', 'Vref tempco, ppm/°C', 'ТКН Vref, ppm/°C'],
  drift: ['--drift', "Resistors' drift, ±%", 'Дрейф резисторов, ±%'],
  samples: ['--samples', 'Boards drawn', 'Число плат'],
  seed: ['--seed', 'Seed', 'Зерно'],
  parts: ['--parts', 'Resistors in the divider', 'Резисторов в делителе'],
  maxError: ['--max-error', 'Max error', 'Допустимая погрешность'],
};
const WARNING_LABEL = { en: 'warning', ru: 'предупреждение' };

// The refusals the page words apart from the command line: the page names
// its file control where ostrevo-calc names its option.
const PAGE_REFUSALS = new Map([
  ['--max-error действует только вместе с файлом предпочтительных номиналов',
    '--max-error действует только вместе с --prefer'],
  ['--max-error applies only with values preferred from a file', '--max-error applies only with --prefer'],
]);

// A verdict of the module as ostrevo-calc words it: the page's name of the
// field replaced by the command line's.
function asNative(verdict, language, names = FIELD_NAMES) {
  const [cli, en, ru] = names[verdict.field] || ['?', '?', '?'];
  const text = verdict.text.replace(language === 'ru' ? ru : en, cli);
  return PAGE_REFUSALS.get(text) ?? text;
}

// The order of the page's pair fields, which is the order both sides read them in.
const PAIR_FIELDS = ['vout', 'regulator', 'series', 'r1', 'r1Range', 'vref', 'vrefRange', 'iadj',
  'iadjRange', 'tolerance', 'minCurrent', 'dividerRatio', 'count'];
const PRESETS = ['adj-1v25', 'adj-1v25-ldo', 'neg-1v25', 'fb-0v8', 'fb-0v6', 'shunt-2v495'];

// Some texts with ',' before the fraction: both faces read either.
const typed = (text, s) => (s.separator === ',' && chance(0.5) ? text.replace('.', ',') : text);

function pairCase() {
  const s = setting();
  const f = Object.fromEntries(PAIR_FIELDS.map((field) => [field, '']));
  f.vout = typed(chance(0.93) ? engineering(1.3, 40) : pick(['1', '0', '-5', 'x', '1.25', '']), s);
  // Half the queries name a model, now and then one no list has.
  if (chance(0.5)) f.regulator = chance(0.95) ? pick(PRESETS) : pick(['lm-none', 'ADJ-1V25']);
  // A negative regulator's VOUT is typed negative.
  if (f.regulator === 'neg-1v25' && chance(0.9) && /^[0-9]/.test(f.vout)) f.vout = '-' + f.vout;
  if (f.regulator && chance(0.2)) f.dividerRatio = pick(['10', '100', '1000', '0', 'x']);
  f.series = chance(0.97) ? pick(['E6', 'E12', 'E24', 'E48', 'E96', 'E192']) : 'E5';
  if (chance(0.3)) f.r1 = typed(engineering(10, 10000), s);
  else if (chance(0.3)) f.r1Range = engineering(50, 300) + '..' + engineering(300, 5000);
  // Each field now and then holds a text that is refused or warned about.
  const odd = (usual, unusual) => (chance(0.06) ? pick(unusual) : pick(usual));
  if (chance(0.3)) f.vref = typed(odd(['1.25', '1.2', '0.6', '2.5', '1.24'], ['7', '-1', '1.2.5']), s);
  if (chance(0.25)) f.vrefRange = odd(['1.2..1.3', '1.225..1.27', '1.24..1.26'], ['1.3..1.2', '1.2', '..']);
  if (chance(0.4)) f.iadj = odd(['50u', '100u', '0', '46u', '0.0001'], ['50', '3m', '-1u']);
  if (chance(0.25)) f.iadjRange = odd(['50u..100u', '20u..120u', '0..50u'], ['0..3m', '100u..50u']);
  if (chance(0.5)) f.tolerance = typed(odd(['0', '0.1', '0.5', '1', '2', '5', '10'], ['25', '0.0001']), s);
  if (chance(0.2)) f.minCurrent = odd(['1m', '3.5m', '5m', '10m'], ['50m', '0', '2']);
  if (chance(0.6)) f.count = odd([String(1 + Math.floor(random() * 25))], ['0', 'many', '100000']);
  return { ...s, fields: f };
}

// The command line for the fields: VOUT first, as the page reads it, unless
// it looks like an option; then it ends them.
function pairArgs(c, format) {
  const options = [];
  for (const field of PAIR_FIELDS.slice(1)) {
    if (c.fields[field] !== '') options.push(FIELD_NAMES[field][0], c.fields[field]);
  }
  if (c.more && c.more.parts !== '') options.push('--parts', c.more.parts);
  if (c.more && c.more.maxError) options.push('--max-error', c.more.maxError);
  if (c.stockFile) options.push(c.more.prefer ? '--prefer' : '--stock', c.stockFile);
  const vout = c.fields.vout;
  options.push('--format', format);
  const query = vout.startsWith('-') ? [...options, '--', vout] : [vout, ...options];
  return [...settingArgs(c), 'pair', ...query].filter((arg) => arg !== undefined);
}

// Holds a refused or answered query to the native run; problems are pushed.
function compareVerdicts(answer, native, c, problems, names = FIELD_NAMES) {
  const lines = messages(native.err);
  const label = WARNING_LABEL[c.language] + ': ';
  const warnings = lines.filter((line) => line.startsWith(label)).map((line) => line.slice(label.length));
  const refusals = lines.filter((line) => !line.startsWith(label));
  const moduleWarnings = answer.warnings.map((w) => asNative(w, c.language, names));
  if (JSON.stringify(warnings) !== JSON.stringify(moduleWarnings)) {
    problems.push(`warnings: native ${JSON.stringify(warnings)}, module ${JSON.stringify(moduleWarnings)}`);
  }
  if ((native.status === 2) !== (answer.refusals.length > 0) || (native.status !== 0 && native.status !== 2)) {
    problems.push(`status ${native.status} but ${answer.refusals.length} refusal(s)`);
    return;
  }
  if (native.status === 2) {
    // The command line stops at the first text it refuses, the page names
    // every one: the native one is among them, and is all of them when the
    // page has one.
    const moduleRefusals = answer.refusals.map((r) => asNative(r, c.language, names));
    const known = refusals.length === 1 && moduleRefusals.includes(refusals[0]);
    if (!known || (moduleRefusals.length === 1 && moduleRefusals[0] !== refusals[0])) {
      problems.push(`refusals: native ${JSON.stringify(refusals)}, module ${JSON.stringify(moduleRefusals)}`);
    }
  }
}

const PAIR_KEYS = ['r1', 'r2', 'vout', 'error_v', 'error_pct', 'i_r1', 'vout_min', 'vout_max'];
const LEG_KEYS = ['r1_kind', 'r1_parts', 'r1_exact', 'r2_kind', 'r2_parts', 'r2_exact'];

// The figures each column of the table sorts by, in column order, as the
// native json carries them: the worst case by its lowest output, then its
// highest.
const COLUMN_KEYS = [['r1'], ['r2'], ['vout'], ['error_v'], ['error_pct'], ['i_r1'],
  ['vout_min', 'vout_max']];
// Of every column, how many answers had a tie at its low end and at its
// high end: the order is held where it has ties to break.
const tiesSeen = COLUMN_KEYS.map(() => ({ low: 0, high: 0 }));
// How many answers had a row with a doubled leg, and how many came from a
// parts bin: the comparison holds only if both are there.
const partsSeen = { doubled: 0, stocked: 0, preferred: 0 };

function compareFigures(a, b, keys) {
  for (const key of keys) {
    if (a[key] !== b[key]) return a[key] < b[key] ? -1 : 1;
  }
  return 0;
}

// The module's order of the last answer's rows (ostrevo_pair_order) for
// every column and both directions, held to the native rows' figures: each
// row in its place by the column, rows equal in it in the engine's rank.
function compareOrders(rows, problems) {
  COLUMN_KEYS.forEach((keys, column) => {
    const sorted = rows.slice().sort((a, b) => compareFigures(a, b, keys));
    const ends = [sorted.slice(0, 2), sorted.slice(-2)];
    if (rows.length > 2 && compareFigures(...ends[0], keys) === 0) tiesSeen[column].low++;
    if (rows.length > 2 && compareFigures(...ends[1], keys) === 0) tiesSeen[column].high++;
    for (const descending of [false, true]) {
      const order = JSON.parse(module.ccall('ostrevo_pair_order', 'string', ['number', 'number'],
        [column, descending ? 1 : 0]));
      const name = `order of column ${column}${descending ? ' descending' : ''}`;
      if (order.length !== rows.length || new Set(order).size !== rows.length
          || order.some((index) => !(index >= 0 && index < rows.length))) {
        problems.push(`${name}: not the rows: ${JSON.stringify(order)}`);
        continue;
      }
      for (let i = 1; i < order.length; ++i) {
        const compared = compareFigures(rows[order[i - 1]], rows[order[i]], keys);
        const wrong = descending ? compared < 0 : compared > 0;
        if (wrong || (compared === 0 && order[i - 1] > order[i])) {
          problems.push(`${name}: rows ${order[i - 1]} and ${order[i]} out of place: ${JSON.stringify(order)}`);
          break;
        }
      }
    }
  });
}

function comparePair(c) {
  const jsonArgs = pairArgs(c, 'json');
  const native = runNative(jsonArgs, c.cwd);
  const f = c.fields;
  const joined = PAIR_FIELDS.concat(c.more ? Object.keys(c.more) : [])
    .map((field) => field + '\n' + (f[field] ?? c.more[field]) + '\n').join('');
  const answer = JSON.parse(module.ccall('ostrevo_pair', 'string', ['string', 'string', 'number', 'number'],
    [joined, '', c.separator.charCodeAt(0), languageIndex[c.language]]));
  const problems = [];
  // A parts bin's values left out come first on standard error, as the
  // module's notes of that file say them, once the command line has read
  // the file: a query refused before that has none.
  if (c.notes) {
    const lines = messages(native.err);
    const noted = JSON.stringify(lines.slice(0, c.notes.length)) === JSON.stringify(c.notes);
    if (!noted && (native.status !== 2 || lines.some((line) => c.notes.includes(line)))) {
      problems.push(`notes: native ${JSON.stringify(lines)}, module ${JSON.stringify(c.notes)}`);
    }
    native.err = lines.slice(noted ? c.notes.length : 0).map((line) => line + '\n').join('');
  }
  // An empty VOUT asks nothing on the page; the command line wants one.
  if (f.vout === '') {
    if (answer.asked || answer.refusals.length > 0 || answer.rows.length > 0) {
      problems.push(`an empty VOUT answered: ${JSON.stringify(answer).slice(0, 200)}`);
    }
    return { args: jsonArgs, status: 'empty', problems };
  }
  if (answer.error) problems.push(`module failed: ${answer.error}`);
  else compareVerdicts(answer, native, c, problems);
  if (native.status === 0 && !answer.error) {
    // With a model, json carries it beside the rows, as the page's answer does.
    const parsed = JSON.parse(native.out);
    const rows = Array.isArray(parsed) ? parsed : parsed.pairs;
    const model = Array.isArray(parsed) ? null : parsed.regulator;
    if (JSON.stringify(model) !== JSON.stringify(answer.regulator)) {
      problems.push(`model: native ${JSON.stringify(model)}, module ${JSON.stringify(answer.regulator)}`);
    }
    if (rows.length !== answer.rows.length) problems.push(`${rows.length} rows, module ${answer.rows.length}`);
    rows.forEach((row, i) => {
      // With legs that may be doubled, each leg's kind, parts and exact value too.
      for (const key of PAIR_KEYS.concat(LEG_KEYS.filter((leg) => leg in row))) {
        const shown = answer.rows[i] && JSON.stringify(answer.rows[i][key]);
        if (shown !== JSON.stringify(row[key])) {
          problems.push(`row ${i} ${key}: native ${JSON.stringify(row[key])}, module ${shown}`);
        }
      }
    });
    // The table: its heading lines (a model's first), the column titles, a line a row.
    const table = runNative(pairArgs(c, 'table'), c.cwd).out.split('\n').filter((line) => line !== '');
    const headed = answer.heading.length;
    // Preferred values add a line: the board's count and the bound.
    const lines = (model ? 3 : 2) + (c.more && c.more.prefer ? 1 : 0);
    if (JSON.stringify(table.slice(0, headed)) !== JSON.stringify(answer.heading) || headed !== lines) {
      problems.push(`heading: native ${JSON.stringify(table.slice(0, 3))}, module ${JSON.stringify(answer.heading)}`);
    }
    table.splice(0, headed - 2);
    const titles = tableCells(table[2]);
    const pageTitles = titles.map((_, i) => columnTitles[c.language]['column' + i]);
    if (JSON.stringify(titles) !== JSON.stringify(pageTitles)) {
      problems.push(`column titles: native ${JSON.stringify(titles)}, page ${JSON.stringify(pageTitles)}`);
    }
    table.slice(3).forEach((line, i) => {
      const cells = tableCells(line);
      const shown = answer.rows[i] ? answer.rows[i].cells : [];
      if (JSON.stringify(cells) !== JSON.stringify(shown)) {
        problems.push(`row ${i} cells: native ${JSON.stringify(cells)}, module ${JSON.stringify(shown)}`);
      }
    });
    compareOrders(rows, problems);
    if (rows.some((row) => row.r1_kind && (row.r1_kind !== 'single' || row.r2_kind !== 'single'))) {
      partsSeen.doubled++;
    }
    if (c.more && c.more.stock) partsSeen.stocked++;
    if (c.more && c.more.prefer) partsSeen.preferred++;
  }
  return { args: jsonArgs, status: native.status, problems };
}

// --- The operating point: the module's ostrevo_check against check's
// json (the verdicts) and its table (the heading, the cells, the notes).

const CHECK_OPTIONS = {
  regulator: '--regulator', vref: '--vref', tolerance: '--tolerance', r1: '--r1', r2: '--r2',
  vin: '--vin', load: '--load', ambient: '--ambient', package: '--package', thetaJA: '--theta-ja',
  thetaJC: '--theta-jc', heatsink: '--heatsink', rippleHz: '--ripple-hz',
  resistorRating: '--resistor-rating',
};
const CHECK_ROWS = { junction: 'thermal', headroom: 'headroom', minimum_load: 'minimum_load',
  r1_power: 'resistor_power', capacitor: 'adjust_capacitor' };

// The one note the page words apart from the command line: it names the page's
// fields where ostrevo-calc names its options. Everything else must match.
const FIELD_NOTES = new Map([
  ['Tj не вычислена: выберите корпус или укажите θJA, или θJC с радиатором',
    'Tj не вычислена: укажите --package, --theta-ja или --theta-jc с --heatsink'],
  ['Tj not computed: choose a package, or give θJA, or θJC with a heatsink',
    'Tj not computed: give --package, --theta-ja, or --theta-jc with --heatsink'],
]);

function checkCase() {
  const s = setting();
  const f = {};
  if (chance(0.7)) f.regulator = pick(PRESETS);
  f.r1 = typed(engineering(50, 20000), s);
  f.r2 = typed(engineering(50, 60000), s);
  const vin = () => engineering(2, 40);
  f.vin = chance(0.6) ? vin() : [vin(), vin()].sort((a, b) => parseFloat(a) - parseFloat(b)).join('..');
  if (f.regulator === 'neg-1v25' && chance(0.5)) f.vin = '-' + f.vin.replace('..', '..-');
  if (chance(0.7)) f.load = pick(['0', '0.01', '0..1', '0.5', '1.5', '10m..100m', chance(0.3) ? 'x' : '0.1']);
  if (chance(0.3)) f.ambient = pick(['25', '-20', '70', '85.5']);
  const path = random();
  if (path < 0.3 && (f.regulator || chance(0.1))) f.package = pick(['TO-220', 'DPAK', 'SOT-223', 'TO-3']);
  else if (path < 0.55) f.thetaJA = pick(['50', '5', '13.7', '0']);
  else if (path < 0.75) { f.thetaJC = pick(['3', '5']); f.heatsink = pick(['2', '10']); }
  if (chance(0.2)) f.rippleHz = pick(['50', '100', '120', '1k']);
  if (chance(0.2)) f.resistorRating = pick(['0.01', '0.125', '0.25', '1']);
  if (chance(0.2)) f.tolerance = pick(['0', '0.1', '1', '5']);
  if (chance(0.1)) f.vref = pick(['1.25', '1.2', '-1.25']);
  return { ...s, fields: f };
}

function compareCheck(c) {
  const f = c.fields;
  const args = (format) => {
    const options = [];
    for (const [field, option] of Object.entries(CHECK_OPTIONS)) {
      if (f[field] !== undefined) options.push(option + '=' + f[field]);
    }
    return [...settingArgs(c), 'check', ...options, '--format', format];
  };
  const jsonArgs = args('json');
  const native = runNative(jsonArgs);
  const joined = Object.entries(f).map(([field, text]) => field + '\n' + text + '\n').join('');
  const answer = JSON.parse(module.ccall('ostrevo_check', 'string', ['string', 'number', 'number'],
    [joined, c.separator.charCodeAt(0), languageIndex[c.language]]));
  const problems = [];
  if (answer.error) problems.push(`module failed: ${answer.error}`);
  const answered = native.status === 0 || native.status === 3;
  if (!answer.error && answered !== (answer.table !== null)) {
    problems.push(`status ${native.status}, module ${JSON.stringify(answer).slice(0, 300)}`);
  }
  if (answered && answer.table) {
    const json = JSON.parse(native.out);
    if (json.verdict !== answer.table.verdict) problems.push(`verdict: native ${json.verdict}, module ${answer.table.verdict}`);
    for (const line of answer.table.lines) {
      const key = CHECK_ROWS[line.row];
      if (key && json[key].verdict !== line.verdict) {
        problems.push(`${line.row}: native ${json[key].verdict}, module ${line.verdict}`);
      }
    }
    const table = runNative(args('table')).out.split('\n').filter((line) => line !== '');
    const rows = [answer.table.headings, ...answer.table.lines.map((line) => line.cells)];
    const expected = [answer.table.heading, ...rows.map((cells) => cells.filter((cell) => cell !== '')),
      ...answer.table.notes.map((note) => FIELD_NOTES.get(note) ?? note)];
    const shown = [table[0], ...table.slice(1, 1 + rows.length).map(tableCells), ...table.slice(1 + rows.length)];
    if (JSON.stringify(shown) !== JSON.stringify(expected)) {
      problems.push(`table: native ${JSON.stringify(shown)}, module ${JSON.stringify(expected)}`);
    }
  }
  return { args: jsonArgs, status: native.status, problems };
}

// --- The board statistics: the module's ostrevo_statistics against yield's
// json (the same object, byte for byte once parsed), its table (the heading
// lines, then a label and a value a line) and its refusals.

// yield names the wanted voltage by an option, not as pair's first argument.
const STATISTICS_NAMES = { ...FIELD_NAMES, vout: ['--vout', 'Vout', 'Vout'] };
const STATISTICS_FIELDS = ['regulator', 'vref', 'vrefRange', 'iadj', 'iadjRange', 'tolerance',
  'vout', 'r1', 'r2', 'window', 'rDist', 'vrefDist', 'temp', 'tcr', 'vrefTc', 'drift', 'samples',
  'seed'];

function statisticsCase() {
  const s = setting();
  const f = {};
  const odd = (usual, unusual) => (chance(0.08) ? pick(unusual) : pick(usual));
  if (chance(0.6)) f.regulator = pick(PRESETS);
  const negative = f.regulator === 'neg-1v25';
  f.r1 = typed(engineering(100, 1000), s);
  f.r2 = typed(odd([engineering(200, 5000)], ['0', 'x', '-1k']), s);
  if (chance(0.5)) f.vout = typed((negative ? '-' : '') + engineering(2, 12), s);
  if (chance(0.2)) f.vref = typed(odd(['1.25', '1.2'], ['x']), s);
  if (chance(0.2)) f.vrefRange = odd(['1.2..1.3', '1.225..1.27'], ['1.3..1.2']);
  if (chance(0.3)) f.iadj = odd(['50u', '0', '100u'], ['-1u']);
  if (chance(0.4)) f.tolerance = typed(odd(['0.1', '0.5', '1', '2', '5'], ['25']), s);
  if (chance(0.7)) {
    f.window = odd(['1%', '2%', '5%', '10 %', typed('0.5%', s)],
      ['0%', '100%', 'x', '5..4', '4.75', '1..2']);
  }
  if (chance(0.4)) f.rDist = odd(['uniform', 'normal', 'normal:4', 'binned:0.2'], ['gauss', 'normal:0', 'binned:50']);
  if (chance(0.3)) f.vrefDist = odd(['uniform', 'normal', 'normal:2'], ['binned:1']);
  if (chance(0.3)) f.temp = odd(['-40..85', '0..70', '25', '85'], ['85..-40', '-300..25']);
  if (chance(0.3)) f.tcr = odd(['25', '100', '0'], ['5000']);
  if (chance(0.2)) f.vrefTc = odd(['50', '100'], ['-1']);
  if (chance(0.2)) f.drift = typed(odd(['0.1', '0.5', '1'], ['50']), s);
  // Few boards: each case is drawn twice, once a side.
  f.samples = odd([String(1000 + Math.floor(random() * 20000))], ['0', '20000000', '1.5']);
  if (chance(0.6)) f.seed = odd([digits(1 + Math.floor(random() * 12))], ['-1', 'x']);
  return { ...s, fields: f };
}

function compareStatistics(c) {
  const f = c.fields;
  const args = (format) => {
    const options = [];
    for (const field of STATISTICS_FIELDS) {
      if (f[field] !== undefined) options.push(STATISTICS_NAMES[field][0] + '=' + f[field]);
    }
    return [...settingArgs(c), 'yield', ...options, '--format', format];
  };
  const native = runNative(args('json'));
  const joined = Object.entries(f).map(([field, text]) => field + '\n' + text + '\n').join('');
  const answer = JSON.parse(module.ccall('ostrevo_statistics', 'string',
    ['string', 'string', 'number', 'number'], [joined, '', c.separator.charCodeAt(0), languageIndex[c.language]]));
  const problems = [];
  if (answer.error) problems.push(`module failed: ${answer.error}`);
  else compareVerdicts(answer, native, c, problems, STATISTICS_NAMES);
  if (native.status === 0 && !answer.error) {
    if (JSON.stringify(JSON.parse(native.out)) !== JSON.stringify(answer.statistics)) {
      problems.push(`json: native ${native.out}, module ${JSON.stringify(answer.statistics)}`);
    }
    // The table: the heading lines, then each figure's label and value two
    // blanks or more apart (the shares' labels indented).
    const squeeze = (line) => line.replace(/\s+/g, ' ').trim();
    const table = runNative(args('table')).out.split('\n').filter((line) => line !== '').map(squeeze);
    const shown = [...answer.heading, ...answer.figures.map((cells) => cells.join(' '))].map(squeeze);
    if (JSON.stringify(table) !== JSON.stringify(shown)) {
      problems.push(`table: native ${JSON.stringify(table)}, module ${JSON.stringify(shown)}`);
    }
    comparePlot(answer.plot, args, problems);
  }
  return { args: args('json'), status: native.status, problems };
}

// The module's plot against the pictures yield --histogram writes from the
// same model: the bars' counts and edges of its csv, the words of its svg.
const plotFiles = mkdtempSync(path.join(tmpdir(), 'ostrevo-plot-'));
process.on('exit', () => rmSync(plotFiles, { recursive: true, force: true }));

function comparePlot(plot, args, problems) {
  const picture = (name) => {
    const file = path.join(plotFiles, name);
    const run = runNative([...args('json'), '--histogram', file]);
    return run.status === 0 ? readFileSync(file, 'utf8') : `status ${run.status}: ${run.err}`;
  };
  const bars = picture('plot.csv').trim().split('\n').slice(1).map((line) => line.split(','));
  const counts = bars.map((bar) => Number(bar[2]));
  if (JSON.stringify(counts) !== JSON.stringify(plot.counts) || Number(bars[0][0]) !== plot.binLow
      || Math.max(...counts) !== plot.tallest) {
    problems.push(`plot bars: native ${JSON.stringify(bars.slice(0, 3))}..., module ${plot.binLow} ${JSON.stringify(plot.counts)}`);
  }
  const svg = picture('plot.svg');
  const words = (className) => [...svg.matchAll(new RegExp(`<text class="${className}"[^>]*>([^<]*)</text>`, 'g'))]
    .map((match) => match[1].replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&'));
  const expected = [words('figure'), words('legend'), words('tick'), words('axis-title')];
  const shown = [plot.figures, plot.ranges.map((range) => range.label), plot.ticks.map(([, label]) => label),
    [plot.axisTitle]];
  if (JSON.stringify(expected) !== JSON.stringify(shown)) {
    problems.push(`plot words: native ${JSON.stringify(expected)}, module ${JSON.stringify(shown)}`);
  }
}

function nearestCase() {
  const s = setting();
  const value = typed(chance(0.9) ? engineering(0.1, 2e7) : pick(['0', '-1', 'abc', '1e30', '4k7k', '']), s);
  const series = chance(0.97) ? pick(['E1', 'E3', 'E6', 'E12', 'E24', 'E48', 'E96', 'E192']) : 'E7';
  return { ...s, value, series };
}

function compareNearest(c) {
  const args = (format) => [...settingArgs(c), 'nearest', '--series', c.series, '--format', format, '--', c.value];
  const native = runNative(args('json'));
  const answer = JSON.parse(module.ccall('ostrevo_nearest', 'string', ['string', 'string', 'number', 'number'],
    [c.value, c.series, c.separator.charCodeAt(0), languageIndex[c.language]]));
  const problems = [];
  if (answer.error) problems.push(`module failed: ${answer.error}`);
  else compareVerdicts(answer, native, c, problems);
  if (native.status === 0 && !answer.error) {
    const figures = JSON.parse(native.out);
    for (const key of ['value', 'below', 'above', 'nearer']) {
      if (answer[key] !== figures[key]) problems.push(`${key}: native ${figures[key]}, module ${answer[key]}`);
    }
    // The table: the caption, then a row each for below, above and nearer.
    const table = runNative(args('table')).out.split('\n').filter((line) => line !== '');
    const shown = [answer.caption, ...(answer.rows || []).map((row) => [row.label, ...row.cells])];
    const expected = [table[0], ...table.slice(1).map(tableCells)];
    if (JSON.stringify(shown) !== JSON.stringify(expected)) {
      problems.push(`table: native ${JSON.stringify(expected)}, module ${JSON.stringify(shown)}`);
    }
  }
  return { args: args('json'), status: native.status, problems };
}

const require = createRequire(import.meta.url);
const createOstrevo = require(path.resolve(siteDir, 'ostrevo.js'));
// Node's fetch() cannot read a file path, so the module is handed its bytes.
const module = await createOstrevo({ wasmBinary: readFileSync(path.resolve(siteDir, 'ostrevo.wasm')) });
const codes = JSON.parse(module.ccall('ostrevo_languages', 'string', [], []));
const languageIndex = { en: codes.indexOf('en'), ru: codes.indexOf('ru') };
// The page's column titles in each language, as its table shows them.
const columnTitles = Object.fromEntries(Object.entries(languageIndex).map(([code, index]) =>
  [code, JSON.parse(module.ccall('ostrevo_texts', 'string', ['number'], [index])).texts]));

const total = Number(caseArg);
// Exit statuses of the native side by kind of case: the answered and the
// refused both need to be there for the comparison to mean something.
const statuses = { mode: {}, pair: {}, check: {}, nearest: {}, statistics: {}, parts: {} };
let passed = 0;
let failed = 0;
// Queries whose pairs tie at both ends of columns, before the random ones:
// no pin current over several decades (pairs of one ratio tie in every
// figure but R1, R2 and I(R1)), a fixed R1 (every row ties in R1 and I(R1)),
// and a spread pin current (equal lowest outputs, different highest).
const tiedPairs = [
  { vout: '5', series: 'E6', r1Range: '100..100k', iadj: '0', tolerance: '1', count: '40' },
  { vout: '3.3', series: 'E12', r1: '1k', iadj: '0', tolerance: '5', count: '25' },
  { vout: '12', series: 'E6', r1Range: '10..10k', iadjRange: '0..100u', tolerance: '2', count: '30' },
  { vout: '-5', regulator: 'neg-1v25', series: 'E6', r1Range: '100..1k', iadj: '0', count: '20' },
].map((fields) => ({ language: 'en', separator: '.',
  fields: { ...Object.fromEntries(PAIR_FIELDS.map((field) => [field, ''])), ...fields } }));
function record(kind, result) {
  statuses[kind][result.status] = (statuses[kind][result.status] || 0) + 1;
  if (result.problems.length === 0) {
    ++passed;
  } else {
    ++failed;
    console.log(`FAIL ${JSON.stringify(result.args)}`);
    for (const problem of result.problems) console.log(`  ${problem}`);
  }
}
for (let i = 0; i < tiedPairs.length + total; ++i) {
  const kind = i < tiedPairs.length ? 'pair' : pick(['mode', 'mode', 'pair', 'pair', 'check', 'nearest']);
  const result = kind === 'mode' ? compareMode(modeCase())
    : kind === 'pair' ? comparePair(i < tiedPairs.length ? tiedPairs[i] : pairCase())
      : kind === 'check' ? compareCheck(checkCase()) : compareNearest(nearestCase());
  record(kind, result);
}
// The board statistics after the rest, so that their draws leave the other
// cases as they were: the pair of the yield example at the default number of
// boards in both languages, then random ones with few boards.
const fixedStatistics = ['en', 'ru'].map((language) => ({ language, separator: language === 'ru' ? ',' : '.',
  fields: { regulator: 'adj-1v25', r1: '240', r2: '715', window: '4.75..5.25' } }));
for (let i = 0; i < fixedStatistics.length + Math.ceil(total / 5); ++i) {
  record('statistics', compareStatistics(i < fixedStatistics.length ? fixedStatistics[i] : statisticsCase()));
}
// Pairs of more resistors and pairs from a parts bin after the rest too, so
// that the cases above stay as they were: the examples of the stock list and
// of the preferred values, then random queries over few values (E1 to E24,
// a stock's, or with preferred values and now and then their bound), up to
// four parts, now and then a number of parts or a bound refused. Each file
// is opened in the module as the page opens it, its notes the native's
// standard error.
const BINS = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', 'design', 'parts_bins');
const binFiles = ['stock.txt', 'board_bom.csv', 'assembly.tsv', 'board.kicad_sch'];
let openBin = null;
function stocked(c, file, role = 'stock') {
  const text = readFileSync(path.join(BINS, file), 'utf8');
  const opened = JSON.parse(module.ccall('ostrevo_open_parts_bin', 'string',
    ['number', 'string', 'string', 'number', 'number'],
    [role === 'prefer' ? 1 : 0, text, file, c.separator.charCodeAt(0), languageIndex[c.language]]));
  if (opened.error || !(opened.count > 0)) throw new Error(`${file} not opened: ${JSON.stringify(opened)}`);
  // Preferred values leave the series as it is.
  if (role === 'stock') c.fields.series = '';
  return { ...c, cwd: BINS, stockFile: file, notes: opened.notes, more: { ...c.more, [role]: file } };
}
const partsPairs = [
  () => stocked({ language: 'en', separator: '.', more: { parts: '3' },
    fields: { ...Object.fromEntries(PAIR_FIELDS.map((field) => [field, ''])), vout: '5', count: '10' } }, 'stock.txt'),
  () => ({ language: 'ru', separator: ',', more: { parts: '3' },
    fields: { ...Object.fromEntries(PAIR_FIELDS.map((field) => [field, ''])), vout: '5', series: 'E24', r1: '240' } }),
  () => stocked({ language: 'ru', separator: ',', more: { parts: '3', maxError: '1%' },
    fields: { ...Object.fromEntries(PAIR_FIELDS.map((field) => [field, ''])), vout: '3.3', regulator: 'fb-0v8' } },
  'board.kicad_sch', 'prefer'),
];
const fixedParts = partsPairs.length;
for (let i = 0; i < fixedParts + Math.ceil(total / 6); ++i) {
  // Each case opens its file just before it is asked.
  let c = i < fixedParts ? partsPairs[i]() : null;
  if (!c) {
    c = pairCase();
    c.fields.series = pick(['E1', 'E3', 'E6', 'E12', 'E24']);
    c.more = { parts: chance(0.95) ? pick(['', '2', '3', '4']) : pick(['1', '5', 'x', '33']) };
    const bin = random();
    if (bin < 0.35) c = stocked(c, pick(binFiles));
    else if (bin < 0.7) c = stocked(c, pick(binFiles), 'prefer');
    if (chance(0.25)) c.more.maxError = pick(['0.5', '1', '2 %', '5%', '0', '150', 'x']);
  }
  record('parts', comparePair(c));
}
console.log(`cases by exit status: ${JSON.stringify(statuses)}`);
console.log(`answers with ties at the low and high ends, by column: ${JSON.stringify(tiesSeen)}`);
// The orders were held where they had ties to break, at both ends of every column.
if (tiesSeen.some((seen) => seen.low === 0 || seen.high === 0)) {
  console.log('FAIL no answer tied at both ends of some column: the orders were not held to their ties');
  ++failed;
}
console.log(`answers with a doubled leg, from a stock, with preferred values: ${JSON.stringify(partsSeen)}`);
if (partsSeen.doubled === 0 || partsSeen.stocked === 0 || partsSeen.preferred === 0) {
  console.log('FAIL no answer had a doubled leg, came from a stock or preferred values');
  ++failed;
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
