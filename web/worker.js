// The page's module, in a thread of its own: the page's thread draws and
// answers the user, this one runs the core. This code ends ostrevo.js
// (linked in with --extern-post-js), so the worker is one script: the page
// starts it as ostrevo.js?v=BUILD, and it fetches ostrevo.wasm of that
// build when the page does not hand it over. Under node, which loads
// ostrevo.js as a module, it does nothing.
//
// The page sends jobs: {id, lane, calls: [[name, returns, types, args], ...]}
// and gets back {id, answers: [...]}, one answer a call, in order. A job
// still waiting when a newer job of its lane arrives is dropped, answered
// {id, dropped: true}: a query the user has already replaced is not run.
// Jobs without a lane always run. Once the module is ready the page hears
// {ready: true}; {failed: true} when it cannot be loaded.
//
// The page's first message is {compiled}: the module it compiled as the page
// loaded, or null, and then the worker fetches and compiles it itself.
(function () {
'use strict';

if (typeof WorkerGlobalScope === 'undefined' || !(self instanceof WorkerGlobalScope)) return;

const build = new URLSearchParams(self.location.search).get('v') || '';
const versioned = (file) => file + '?v=' + build;

let core = null;
const waiting = [];
let draining = false;
// Each job runs in a task of its own, after the messages that arrived while
// the one before it ran: a newer job of a lane replaces the older first.
const turn = new MessageChannel();
turn.port1.onmessage = () => {
  draining = false;
  const job = waiting.shift();
  if (job) run(job);
  schedule();
};

function schedule() {
  if (core && !draining && waiting.length > 0) {
    draining = true;
    turn.port2.postMessage(null);
  }
}

function run(job) {
  try {
    const answers = job.calls.map(([name, returns, types, args]) => core.ccall(name, returns, types, args));
    self.postMessage({ id: job.id, answers });
  } catch (error) {
    self.postMessage({ id: job.id, error: String(error) });
  }
}

self.onmessage = (event) => {
  const job = event.data;
  if (job && typeof job === 'object' && 'compiled' in job) {
    handed(job.compiled);
    return;
  }
  if (!job || !Array.isArray(job.calls)) return;
  if (job.lane) {
    const older = waiting.findIndex((other) => other.lane === job.lane);
    if (older >= 0) self.postMessage({ id: waiting.splice(older, 1)[0].id, dropped: true });
  }
  waiting.push(job);
  schedule();
};

// The module the page compiled; else its bytes, compiled here as they are
// (as when the host does not serve it as application/wasm).
let handed;
const compiled = new Promise((resolve) => { handed = resolve; })
  .then((module) => module || fetch(versioned('ostrevo.wasm'), { credentials: 'same-origin' })
    .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error('no module'))))
    .then((bytes) => WebAssembly.compile(bytes)));
compiled.catch(() => {});

const failed = () => self.postMessage({ failed: true });
try {
  createOstrevo({
    locateFile: (path, prefix) => prefix + versioned(path),
    instantiateWasm: (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module)))
        .catch(failed);
      return {};
    },
  }).then((module) => {
    core = module;
    self.postMessage({ ready: true });
    schedule();
  }, failed);
} catch (error) {
  failed();
}
})();
