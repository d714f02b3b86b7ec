// The page's wiring: it reads its controls, asks the core (ostrevo.wasm,
// through web/api.cpp) and shows what comes back. Every number, text and rule
// of the fields comes from the core; this file only decides where things go
// on the page.
'use strict';

(function () {
  // The json keys of `ostrevo-calc pair`, in the table's column order; the
  // worst case sorts by its lower end.
  const PAIR_KEYS = ['r1', 'r2', 'vout', 'error_v', 'error_pct', 'i_r1', 'vout_min'];
  const FIELD_IDS = ['EditOutputVoltage', 'EditR1Res', 'EditR2Res'];

  const $ = (id) => document.getElementById(id);
  let core = null;
  let separator = '.';
  let language = 0;
  let languageCodes = ['ru'];
  // The texts of the page in the chosen language, from the core's catalog.
  let texts = {};
  let pairRows = [];
  let pairSort = { column: -1, ascending: true };

  // The C functions of web/api.cpp; strings go in and out as UTF-8.
  function bind(module) {
    const call = (name, ret, args) => module.cwrap(name, ret, args);
    const json = (f) => (...args) => JSON.parse(f(...args));
    return {
      languages: json(call('ostrevo_languages', 'string', [])),
      texts: json(call('ostrevo_texts', 'string', ['number'])),
      filterKey: call('ostrevo_filter_key', 'number', ['number', 'number']),
      inputSeparator: call('ostrevo_input_separator', 'number', ['number']),
      modeLayout: json(call('ostrevo_mode_layout', 'string', ['number'])),
      calculate: json(call('ostrevo_calculate', 'string',
        ['number', 'string', 'string', 'string', 'number', 'number'])),
      preferredLanguage: (tags) => module.ccall('ostrevo_preferred_language', 'number',
        ['string'], [tags.map((tag) => tag + '\n').join('')]),
      run: (args) => JSON.parse(module.ccall('ostrevo_run', 'string',
        ['string', 'number', 'number'],
        [args.map((arg) => arg + '\n').join(''), separator.charCodeAt(0), language])),
    };
  }

  function showMessage(element, caption, text, kind) {
    element.hidden = false;
    element.className = 'message ' + kind;
    element.replaceChildren();
    if (caption) {
      const strong = document.createElement('strong');
      strong.textContent = caption;
      element.append(strong, ' ');
    }
    // The core breaks notice lines with "\n"; each becomes a line here.
    text.split('\n').forEach((line, i) => {
      if (i > 0) element.append(document.createElement('br'));
      element.append(line);
    });
  }

  function hideMessage(element) {
    element.hidden = true;
    element.replaceChildren();
  }

  function selectedMode() {
    const checked = document.querySelector('input[name="RdGrpCalcType"]:checked');
    return checked ? Number(checked.value) : -1;
  }

  // RdGrpCalcTypeClick: every field takes input but the one the mode computes,
  // which is emptied.
  function applyMode() {
    const mode = selectedMode();
    FIELD_IDS.forEach((id) => { $(id).disabled = false; });
    if (mode < 0) return;
    const result = $(FIELD_IDS[core.modeLayout(mode)[0]]);
    result.disabled = true;
    result.value = '';
  }

  // BtnCalcClick: the results box is emptied first, whatever follows.
  function calculate() {
    const memo = $('MemoResult');
    const notice = $('Notice');
    memo.value = '';
    hideMessage(notice);
    const outcome = core.calculate(selectedMode(), $('EditOutputVoltage').value,
      $('EditR1Res').value, $('EditR2Res').value, separator.charCodeAt(0), language);
    if (outcome.lines) {
      memo.value = outcome.lines.join('\n');
      memo.scrollTop = 0;
    } else if (outcome.notice) {
      const kinds = { 1: 'error', 2: 'question', 3: 'warning', 4: 'information' };
      showMessage(notice, outcome.notice.caption, outcome.notice.text,
        kinds[outcome.notice.kind] || 'information');
    } else if (outcome.error) {
      showMessage(notice, document.title, outcome.error, 'error');
    }
  }

  // EditOutputVoltageKeyPress: each typed character goes through the core's
  // filter; what is pasted or dropped is not filtered, as in the window.
  function filterTyping(event) {
    if (event.inputType !== 'insertText' || !event.data || event.data.length !== 1) return;
    const typed = event.data.charCodeAt(0);
    const delivered = core.filterKey(typed, separator.charCodeAt(0));
    if (delivered === typed) return;
    event.preventDefault();
    if (delivered !== 0) {
      const field = event.target;
      field.setRangeText(String.fromCharCode(delivered), field.selectionStart,
        field.selectionEnd, 'end');
      field.dispatchEvent(new Event('input', { bubbles: true }));
    }
  }

  // The arguments of `ostrevo-calc pair` from the panel; empty fields keep
  // the command's defaults.
  function pairArguments(format) {
    const args = ['pair', $('PairVout').value.trim(), '--series', $('PairSeries').value];
    const option = (name, value) => {
      if (value.trim() !== '') args.push(name, value.trim());
    };
    const range = (name, low, high) => {
      if (low.trim() !== '' || high.trim() !== '') args.push(name, low.trim() + '..' + high.trim());
    };
    option('--r1', $('PairR1').value);
    if ($('PairR1').value.trim() === '') range('--r1-range', $('PairR1Low').value, $('PairR1High').value);
    option('--vref', $('PairVref').value);
    range('--vref-range', $('PairVrefMin').value, $('PairVrefMax').value);
    option('--iadj', $('PairIadj').value);
    range('--iadj-range', $('PairIadjMin').value, $('PairIadjMax').value);
    option('--tolerance', $('PairTolerance').value);
    option('--min-current', $('PairMinCurrent').value);
    option('--count', $('PairCount').value);
    args.push('--format', format);
    return args;
  }

  // What ostrevo-calc wrote to stderr, without its name: the first line says it.
  function commandMessage(answer) {
    const first = answer.err.split('\n').find((line) => line.trim() !== '') || '';
    return first.replace(/^ostrevo-calc: /, '');
  }

  // The cells of an aligned table line: columns stand two blanks apart.
  function cells(line) {
    return line.trim().split(/ {2,}/);
  }

  function findPairs() {
    const message = $('PairMessage');
    hideMessage(message);
    pairRows = [];
    const table = core.run(pairArguments('table'));
    if (table.status !== 0) {
      showMessage(message, '', commandMessage(table), 'error');
      renderPairs();
      return;
    }
    const values = JSON.parse(core.run(pairArguments('json')).out);
    // Two header lines, the column headings, then one line a pair, in the
    // order of the json rows.
    const lines = table.out.split('\n').filter((line) => line !== '').slice(3);
    pairRows = lines.map((line, i) => ({ cells: cells(line), values: values[i] }));
    pairSort = { column: -1, ascending: true };
    const warning = commandMessage(table);
    if (warning) showMessage(message, '', warning, 'warning');
    if (pairRows.length === 0) showMessage(message, '', texts.noPairs, 'information');
    renderPairs();
  }

  function renderPairs() {
    const table = $('PairTable');
    table.hidden = pairRows.length === 0;
    $('PairTableCaption').textContent = texts.pairCaption;
    const head = $('PairTableHead');
    head.replaceChildren();
    PAIR_KEYS.forEach((key, column) => {
      const title = texts['column' + column];
      const th = document.createElement('th');
      th.scope = 'col';
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = title;
      button.addEventListener('click', () => sortPairs(column));
      th.append(button);
      if (pairSort.column === column) {
        th.setAttribute('aria-sort', pairSort.ascending ? 'ascending' : 'descending');
      }
      head.append(th);
    });
    const body = $('PairTableBody');
    body.replaceChildren();
    for (const row of pairRows) {
      const tr = document.createElement('tr');
      row.cells.forEach((text) => {
        const td = document.createElement('td');
        td.textContent = text;
        tr.append(td);
      });
      body.append(tr);
    }
  }

  function sortPairs(column) {
    pairSort = {
      column,
      ascending: pairSort.column === column ? !pairSort.ascending : true,
    };
    const key = PAIR_KEYS[column];
    const sign = pairSort.ascending ? 1 : -1;
    // Array.prototype.sort is stable: equal values keep the closest-first order.
    pairRows.sort((a, b) => sign * (a.values[key] - b.values[key]));
    renderPairs();
  }

  function findNearest() {
    const message = $('NearestMessage');
    const result = $('NearestResult');
    hideMessage(message);
    result.replaceChildren();
    const answer = core.run(['nearest', $('NearestValue').value.trim(), '--series',
      $('NearestSeries').value]);
    if (answer.status !== 0) {
      showMessage(message, '', commandMessage(answer), 'error');
      return;
    }
    const lines = answer.out.split('\n').filter((line) => line !== '');
    const caption = document.createElement('caption');
    caption.textContent = lines[0];
    const body = document.createElement('tbody');
    for (const line of lines.slice(1)) {
      const row = cells(line);
      const tr = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = texts[row[0]] || row[0];
      tr.append(th);
      row.slice(1).forEach((text) => {
        const td = document.createElement('td');
        td.textContent = text;
        tr.append(td);
      });
      body.append(tr);
    }
    result.append(caption, body);
  }

  // Every text of the page in the chosen language, from the core's catalog.
  function applyLanguage(index) {
    language = index;
    const catalog = core.texts(index);
    texts = catalog.texts;
    const code = languageCodes[index];
    document.documentElement.lang = code;
    document.title = catalog.product;
    document.querySelectorAll('[data-text]').forEach((element) => {
      element.textContent = texts[element.dataset.text];
    });
    document.querySelectorAll('[data-aria-text]').forEach((element) => {
      element.setAttribute('aria-label', texts[element.dataset.ariaText]);
    });
    $('AboutText').textContent = catalog.about;
    $('SiteLink').href = catalog.site;
    $('SiteLink').textContent = catalog.link;
    $('Language').value = String(index);
    renderPairs();
    if ($('NearestResult').childElementCount > 0) findNearest();
  }


  // The locale's decimal point, made the one-byte separator the core types
  // and converts with.
  function localeSeparator() {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const point = (parts.find((part) => part.type === 'decimal') || { value: '.' }).value;
    return String.fromCharCode(core.inputSeparator(point.charCodeAt(0)));
  }

  function start(module) {
    core = bind(module);
    languageCodes = core.languages();
    separator = localeSeparator();
    const select = $('Language');
    select.replaceChildren(...languageCodes.map((code, index) => {
      const option = document.createElement('option');
      option.value = String(index);
      option.textContent = new Intl.DisplayNames([code], { type: 'language' }).of(code) || code;
      option.lang = code;
      return option;
    }));
    select.addEventListener('change', () => applyLanguage(Number(select.value)));
    // The browser's first language with a catalog, English when none has one:
    // the core's choice, as for the Windows window's preferred languages.
    applyLanguage(core.preferredLanguage(Array.from(navigator.languages || [navigator.language])));

    document.querySelectorAll('input[name="RdGrpCalcType"]').forEach((radio) => {
      radio.addEventListener('change', applyMode);
    });
    FIELD_IDS.forEach((id) => $(id).addEventListener('beforeinput', filterTyping));
    $('Calculator').addEventListener('submit', (event) => {
      event.preventDefault();
      calculate();
    });
    $('PairForm').addEventListener('submit', (event) => {
      event.preventDefault();
      findPairs();
    });
    $('NearestForm').addEventListener('submit', (event) => {
      event.preventDefault();
      findNearest();
    });
    // FormCreate: the first mode, its field disabled.
    $('RdGrpCalcType0').checked = true;
    applyMode();
    document.querySelectorAll('button[data-needs-core]').forEach((button) => {
      button.disabled = false;
    });
    $('Loading').hidden = true;
    document.body.dataset.ready = 'true';
    window.ostrevoReadyAt = performance.now();
  }

  // Until the module answers, the page has no catalog: the two notices about
  // loading it are the page's own, in both languages.
  $('Loading').hidden = false;
  // ostrevo.js itself may have failed to load, leaving no createOstrevo.
  const loading = typeof createOstrevo === 'function' ? createOstrevo() : Promise.reject();
  loading.then(start, () => {
    $('Loading').hidden = true;
    $('LoadFailed').hidden = false;
  });
})();
