// What one pair's board statistics cost the page's module, under node:
// ostrevo_statistics at the default settings (10^6 boards), its JSON built
// and parsed as the page parses it, for the three cases bench/yield times
// natively (flat, normal, both temperature ends with tempcos and drift).
// Prints one JSON line a case: the median and fastest CPU and wall times
// in ms.
// Usage: node statistics_answer.mjs SITE_DIR [ROUNDS]
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { performance } from 'node:perf_hooks';

const [siteDir, roundsArg = '9'] = process.argv.slice(2);
const rounds = Number(roundsArg);
const require = createRequire(import.meta.url);
const createOstrevo = require(path.resolve(siteDir, 'ostrevo.js'));
const module = await createOstrevo({ wasmBinary: readFileSync(path.resolve(siteDir, 'ostrevo.wasm')) });

// bench/yield's Reference(), Normal() and Everything(), as the page's fields.
const REFERENCE = { regulator: 'adj-1v25', r1: '240', r2: '715', window: '4.75..5.25' };
const CASES = {
  default_flat: REFERENCE,
  default_normal: { ...REFERENCE, rDist: 'normal', vrefDist: 'normal' },
  default_temperature_drift: { ...REFERENCE, temp: '-40..85', tcr: '100', vrefTc: '50', drift: '0.5' },
};
const joined = (fields) => Object.entries(fields).map(([id, text]) => id + '\n' + text + '\n').join('');
const ask = (fields) => JSON.parse(module.ccall('ostrevo_statistics', 'string',
  ['string', 'string', 'number', 'number'], [joined(fields), '', 46, 1]));

const median = (times) => times.slice().sort((a, b) => a - b)[Math.floor(times.length / 2)];

for (const [name, fields] of Object.entries(CASES)) {
  if (ask(fields).statistics === null) throw new Error(`${name}: not answered`);
  const cpu = [];
  const wall = [];
  for (let round = 0; round < rounds; ++round) {
    const cpuStart = process.cpuUsage();
    const wallStart = performance.now();
    ask(fields);
    wall.push(performance.now() - wallStart);
    const used = process.cpuUsage(cpuStart);
    cpu.push((used.user + used.system) / 1000);
  }
  console.log(JSON.stringify({ name, cpu_ms: median(cpu), cpu_fastest_ms: Math.min(...cpu),
    wall_ms: median(wall), wall_fastest_ms: Math.min(...wall) }));
}
