// Lighthouse 12.2.3 (tests/web/package-lock.json) against the site served
// from this machine, in Debian's headless Chromium, under Lighthouse's
// default settings: a mid-range phone on a slow 4G network, throttled by
// simulation. Audits the page as first opened and as opened by a link that
// asks every panel, and holds each to accessibility and best practices of at
// least 95. The performance score is a figure of time, measured on a machine
// shared with everything else that runs: the test prints it, and the page's
// bench (bench/web/measure.sh, which passes --performance) holds it to its
// budget of 95.
//
// Usage: node lighthouse.mjs SITE_DIR PYTHON [REPORT_DIR] [--performance]
// Prints one line per audit and category, and closes with "N passed, N failed".
import { execFile, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const flags = process.argv.slice(2).filter((arg) => arg.startsWith('--'));
const [site, python, reportDir] = process.argv.slice(2).filter((arg) => !arg.startsWith('--'));
const MINIMUM = { performance: 95, accessibility: 95, 'best-practices': 95 };
const CHECKED = flags.includes('--performance') ? Object.keys(MINIMUM)
  : ['accessibility', 'best-practices'];
const PAGES = {
  'first visit': 'index.html',
  'a link to every panel': 'index.html?calc=r2&calc-vout=5&calc-r1=240&vout=5&series=E96'
    + '&regulator=adj-1v25&r1=240&point-r1=240&point-r2=715&vin=12&load=0.5&package=TO-220&nearest=4k8',
};

// The site on a free port, as tests/web/site_server.py serves it (gzip included).
function serve() {
  const server = spawn(python, [join(here, 'site_server.py'), site], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    createInterface({ input: server.stdout }).once('line', (url) => resolve({ server, url }));
  });
}

async function audit(url) {
  if (reportDir) mkdirSync(reportDir, { recursive: true });
  const out = reportDir || mkdtempSync(join(tmpdir(), 'ostrevo-lighthouse-'));
  const report = join(out, `lighthouse-${Date.now()}.json`);
  await promisify(execFile)(process.execPath, [
    join(here, 'node_modules', 'lighthouse', 'cli', 'index.js'), url,
    '--output=json', `--output-path=${report}`, '--quiet',
    `--only-categories=${Object.keys(MINIMUM).join(',')}`,
    '--chrome-flags=--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage',
  ], { env: { ...process.env, CHROME_PATH: process.env.OSTREVO_CHROMIUM || '/usr/bin/chromium' }, maxBuffer: 1 << 24 });
  const result = JSON.parse(readFileSync(report, 'utf8'));
  if (!reportDir) rmSync(out, { recursive: true, force: true });
  return result;
}

const { server, url } = await serve();
let passed = 0;
let failed = 0;
try {
  for (const [name, path] of Object.entries(PAGES)) {
    const result = await audit(url + path);
    for (const [id, minimum] of Object.entries(MINIMUM)) {
      const score = Math.round(result.categories[id].score * 100);
      const ok = score >= minimum;
      if (!CHECKED.includes(id)) {
        console.log(`     ${name}: ${id} ${score} (budget ${minimum}, held by the bench)`);
        continue;
      }
      console.log(`${ok ? 'PASS' : 'FAIL'} ${name}: ${id} ${score} (at least ${minimum})`);
      if (ok) passed += 1;
      else failed += 1;
      if (!ok) {
        // What cost the points.
        for (const ref of result.categories[id].auditRefs) {
          const item = result.audits[ref.id];
          if (ref.weight > 0 && item.score !== null && item.score < 1) {
            console.log(`  ${ref.id}: ${item.score} ${item.displayValue || ''}`);
          }
        }
      }
    }
    const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
      'cumulative-layout-shift', 'speed-index'].map((id) => `${id} ${result.audits[id].displayValue}`);
    console.log(`  ${name}: ${metrics.join(', ')}`);
  }
} catch (error) {
  failed += 1;
  console.log(`FAIL lighthouse did not run: ${error.message}`);
} finally {
  server.kill();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
