// What a pair query and a sort by a column cost the page's module, under
// node: ostrevo_pair for a few queries (the JSON built and parsed as the
// page parses it), then each column's order both ways as the page asks it
// (ostrevo_pair_order; a site without it is sorted as its page did, in
// JavaScript, by the rows' exact figures). Prints the median of each.
// Usage: node pair_answer.mjs SITE_DIR [ROUNDS]
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { performance } from 'node:perf_hooks';

const [siteDir, roundsArg = '200'] = process.argv.slice(2);
const rounds = Number(roundsArg);
const require = createRequire(import.meta.url);
const createOstrevo = require(path.resolve(siteDir, 'ostrevo.js'));
const module = await createOstrevo({ wasmBinary: readFileSync(path.resolve(siteDir, 'ostrevo.wasm')) });

const QUERIES = [
  { vout: '5', series: 'E96', count: '25' },
  { vout: '3.3', regulator: 'adj-1v25', series: 'E24', r1Range: '100..10k', count: '100' },
  { vout: '12', series: 'E192', iadjRange: '20u..120u', tolerance: '1', count: '200' },
];
const joined = (fields) => Object.entries(fields).map(([id, text]) => id + '\n' + text + '\n').join('');
const pair = (fields) => JSON.parse(module.ccall('ostrevo_pair', 'string',
  ['string', 'string', 'number', 'number'], [joined(fields), '', 46, 1]));
const KEYS = ['r1', 'r2', 'vout', 'error_v', 'error_pct', 'i_r1', 'vout_min'];
const hasOrder = typeof module._ostrevo_pair_order === 'function';
const order = (rows, column, descending) => {
  if (hasOrder) {
    return JSON.parse(module.ccall('ostrevo_pair_order', 'string', ['number', 'number'],
      [column, descending ? 1 : 0])).map((index) => rows[index]);
  }
  const sign = descending ? -1 : 1;
  return rows.slice().sort((a, b) => sign * (a[KEYS[column]] - b[KEYS[column]]));
};

function median(times) {
  const sorted = times.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

for (const query of QUERIES) {
  const queryTimes = [];
  const sortTimes = [];
  let rows = 0;
  for (let round = 0; round < rounds; ++round) {
    let start = performance.now();
    const answer = pair(query);
    queryTimes.push(performance.now() - start);
    rows = answer.rows.length;
    start = performance.now();
    for (let column = 0; column < KEYS.length; ++column) {
      order(answer.rows, column, false);
      order(answer.rows, column, true);
    }
    sortTimes.push((performance.now() - start) / (2 * KEYS.length));
  }
  console.log(`${JSON.stringify(query)}: ${rows} rows; query median ${median(queryTimes).toFixed(3)} ms, `
    + `one sort median ${median(sortTimes).toFixed(4)} ms (${hasOrder ? 'module' : 'JavaScript'})`);
}
