// The page's wiring: it reads its controls, asks the core (ostrevo.wasm,
// through web/api.cpp) and shows what comes back. Every number, text and rule
// of the fields comes from the core; this file only decides where things go
// on the page.
'use strict';

(function () {
  // The exact figure each column of the pair table sorts by, in column
  // order; the worst case sorts by its lower end.
  const PAIR_KEYS = ['r1', 'r2', 'vout', 'error_v', 'error_pct', 'i_r1', 'vout_min'];
  // The inputs of the fields a refusal or a warning names, by the core's id
  // of the field; a range's message goes beside its two inputs.
  const FIELD_INPUTS = {
    vout: ['PairVout'],
    series: ['PairSeries'],
    r1: ['PairR1'],
    r1Range: ['PairR1Low', 'PairR1High'],
    vref: ['PairVref'],
    vrefRange: ['PairVrefMin', 'PairVrefMax'],
    iadj: ['PairIadj'],
    iadjRange: ['PairIadjMin', 'PairIadjMax'],
    tolerance: ['PairTolerance'],
    minCurrent: ['PairMinCurrent'],
    count: ['PairCount'],
  };
  const NEAREST_FIELD_INPUTS = { value: ['NearestValue'], series: ['NearestSeries'] };
  const FIELD_IDS = ['EditOutputVoltage', 'EditR1Res', 'EditR2Res'];

  const $ = (id) => document.getElementById(id);
  let core = null;
  let separator = '.';
  let language = 0;
  let languageCodes = ['ru'];
  // The texts of the page in the chosen language, from the core's catalog.
  let texts = {};
  // The last pair answer's rows in the core's order (closest first), the
  // column they are shown sorted by, and the fields asked, so that a change
  // of language asks again in the new one.
  let pairRows = [];
  let pairSort = { column: -1, ascending: true };
  let pairAsked = null;
  let nearestAsked = null;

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
      pair: (fields) => JSON.parse(module.ccall('ostrevo_pair', 'string',
        Array(11).fill('string').concat(['number', 'number']),
        [fields.vout, fields.series, fields.r1, fields.r1Range, fields.vref, fields.vrefRange,
          fields.iadj, fields.iadjRange, fields.tolerance, fields.minCurrent, fields.count,
          separator.charCodeAt(0), language])),
      nearest: (fields) => JSON.parse(module.ccall('ostrevo_nearest', 'string',
        ['string', 'string', 'number', 'number'],
        [fields.value, fields.series, separator.charCodeAt(0), language])),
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

  // The pair panel's fields as the core reads them: trimmed, a range as
  // "MIN..MAX" (empty when both ends are), the R1 range only without a fixed R1.
  function pairFields() {
    const text = (id) => $(id).value.trim();
    const range = (low, high) => (text(low) === '' && text(high) === '' ? ''
      : text(low) + '..' + text(high));
    return {
      vout: text('PairVout'),
      series: $('PairSeries').value,
      r1: text('PairR1'),
      r1Range: text('PairR1') === '' ? range('PairR1Low', 'PairR1High') : '',
      vref: text('PairVref'),
      vrefRange: range('PairVrefMin', 'PairVrefMax'),
      iadj: text('PairIadj'),
      iadjRange: range('PairIadjMin', 'PairIadjMax'),
      tolerance: text('PairTolerance'),
      minCurrent: text('PairMinCurrent'),
      count: text('PairCount'),
    };
  }

  // Takes down the messages shown beside a panel's fields.
  function clearFieldMessages(form) {
    form.querySelectorAll('.field-message').forEach((element) => element.remove());
    form.querySelectorAll('[aria-invalid]').forEach((input) => {
      input.removeAttribute('aria-invalid');
      input.removeAttribute('aria-describedby');
    });
  }

  // Each refusal and warning beside the field it names (its label or its
  // range's frame); one naming no field of the panel goes to the panel's
  // message.
  function showVerdicts(answer, inputs, general) {
    const verdicts = answer.refusals.map((v) => ({ ...v, kind: 'error' }))
      .concat(answer.warnings.map((v) => ({ ...v, kind: 'warning' })));
    for (const verdict of verdicts) {
      const ids = inputs[verdict.field];
      if (!ids) {
        showMessage(general, '', verdict.text, verdict.kind);
        continue;
      }
      const holder = $(ids[0]).closest('fieldset, label');
      let message = holder.querySelector('.field-message');
      if (!message) {
        message = document.createElement('span');
        message.id = ids[0] + 'Message';
        holder.append(message);
      } else {
        message.append(document.createElement('br'));
      }
      message.className = 'field-message ' + verdict.kind;
      message.setAttribute('role', verdict.kind === 'error' ? 'alert' : 'status');
      message.append(verdict.text);
      for (const id of ids) {
        if (verdict.kind === 'error') $(id).setAttribute('aria-invalid', 'true');
        $(id).setAttribute('aria-describedby', message.id);
      }
    }
  }

  // One run of the core a query: the rows come back with their exact figures
  // and their cells already written in the page's language.
  function findPairs(fields = pairFields(), sort = { column: -1, ascending: true }) {
    const message = $('PairMessage');
    hideMessage(message);
    clearFieldMessages($('PairForm'));
    pairAsked = fields;
    const answer = core.pair(fields);
    pairRows = answer.rows || [];
    pairSort = sort;
    if (answer.error) {
      showMessage(message, '', answer.error, 'error');
    } else {
      showVerdicts(answer, FIELD_INPUTS, message);
      if (answer.refusals.length === 0 && pairRows.length === 0) {
        showMessage(message, '', texts.noPairs, 'information');
      }
    }
    renderPairs();
  }

  // The rows in the order of the column chosen, by its exact figures;
  // Array.prototype.sort is stable, so equal figures keep the closest first.
  function sortedRows() {
    if (pairSort.column < 0) return pairRows;
    const key = PAIR_KEYS[pairSort.column];
    const sign = pairSort.ascending ? 1 : -1;
    return pairRows.slice().sort((a, b) => sign * (a[key] - b[key]));
  }

  function renderPairs() {
    const table = $('PairTable');
    table.hidden = pairRows.length === 0;
    $('PairTableCaption').textContent = texts.pairCaption;
    const head = $('PairTableHead');
    head.replaceChildren();
    PAIR_KEYS.forEach((key, column) => {
      const th = document.createElement('th');
      th.scope = 'col';
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = texts['column' + column];
      button.addEventListener('click', () => sortPairs(column));
      th.append(button);
      if (pairSort.column === column) {
        th.setAttribute('aria-sort', pairSort.ascending ? 'ascending' : 'descending');
      }
      head.append(th);
    });
    const body = $('PairTableBody');
    body.replaceChildren();
    for (const row of sortedRows()) {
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
    renderPairs();
  }

  function findNearest(fields = { value: $('NearestValue').value.trim(), series: $('NearestSeries').value }) {
    const message = $('NearestMessage');
    const result = $('NearestResult');
    hideMessage(message);
    clearFieldMessages($('NearestForm'));
    result.replaceChildren();
    nearestAsked = fields;
    const answer = core.nearest(fields);
    if (answer.error) {
      showMessage(message, '', answer.error, 'error');
      return;
    }
    showVerdicts(answer, NEAREST_FIELD_INPUTS, message);
    if (!answer.rows) return;
    const caption = document.createElement('caption');
    caption.textContent = answer.caption;
    const body = document.createElement('tbody');
    for (const row of answer.rows) {
      const tr = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = row.label;
      tr.append(th);
      row.cells.forEach((text) => {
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
    // What was asked is asked again, so that its words and units follow.
    if (pairAsked) findPairs(pairAsked, pairSort);
    else renderPairs();
    if (nearestAsked) findNearest(nearestAsked);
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
