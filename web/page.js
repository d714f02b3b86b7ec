// The page's wiring: it reads its controls, asks the core (ostrevo.wasm,
// through web/api.cpp) and shows what comes back. Every number, text and rule
// of the fields comes from the core; this file only decides where things go
// on the page.
'use strict';

(function () {
  // The pair table's columns, as the core's cells list them.
  const PAIR_COLUMNS = 7;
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
    parts: ['PairParts'],
    maxError: ['PairMaxError'],
    regulator: ['PairRegulator'],
    dividerRatio: ['PairDividerRatio'],
  };
  // The operating point's inputs; the regulator's fields it takes from the
  // pair panel are refused in its own message.
  const POINT_FIELD_INPUTS = {
    r1: ['PointR1'],
    r2: ['PointR2'],
    vin: ['PointVin'],
    load: ['PointLoad'],
    ambient: ['PointAmbient'],
    rippleHz: ['PointRipple'],
    resistorRating: ['PointRating'],
    package: ['PointPackage'],
    thetaJA: ['PointThetaJA'],
    thetaJC: ['PointThetaJC'],
    heatsink: ['PointHeatsink'],
  };
  // The pair panel's fields the operating point reads too.
  const REGULATOR_FIELDS = ['regulator', 'vref', 'vrefRange', 'iadj', 'iadjRange', 'tolerance',
    'dividerRatio'];
  // Where each empty field shows what it stands for, by the core's field id.
  const PLACEHOLDERS = {
    vref: 'PairVref',
    vrefRange: ['PairVrefMin', 'PairVrefMax'],
    iadj: 'PairIadj',
    iadjRange: ['PairIadjMin', 'PairIadjMax'],
    tolerance: 'PairTolerance',
    r1Range: ['PairR1Low', 'PairR1High'],
    minCurrent: 'PairMinCurrent',
    count: 'PairCount',
    dividerRatio: 'PairDividerRatio',
    load: 'PointLoad',
    ambient: 'PointAmbient',
    rippleHz: 'PointRipple',
    resistorRating: 'PointRating',
  };
  const NEAREST_FIELD_INPUTS = { value: ['NearestValue'], series: ['NearestSeries'] };
  // The statistics panel's own inputs, by the core's id of the field; the
  // pair's fields it takes from the pair panel are refused in its message.
  const STAT_FIELD_INPUTS = {
    window: ['StatWindow'],
    rDist: ['StatRDist'],
    vrefDist: ['StatVrefDist'],
    temp: ['StatTemp'],
    tcr: ['StatTcr'],
    vrefTc: ['StatVrefTc'],
    drift: ['StatDrift'],
    samples: ['StatSamples'],
    seed: ['StatSeed'],
  };
  const FIELD_IDS = ['EditOutputVoltage', 'EditR1Res', 'EditR2Res'];
  // The calculator's modes by their names in the address, as ostrevo-calc names them.
  const MODE_NAMES = ['vout', 'r1', 'r2'];

  // Every input of every panel in the page's address, one query key each, so
  // that a reload, back and forward, and a shared link restore the same view.
  // The pair panel's keys are ostrevo-calc's options
  // (?vout=5&series=E96&regulator=adj-1v25&r1=240), a range one key as
  // "MIN..MAX"; "pair" is the older name of "vout". A list file's models
  // cannot travel in an address: it names the model and the file, which the
  // page asks to be opened again. A panel counts as asked when one of its
  // `asks` keys is there. A new field joins its panel here with one line.
  // `form` names the panel's form, inside the part of the page it shows.
  const ADDRESS = [
    {
      form: 'Calculator',
      run: () => calculate(),
      clear: () => clearCalculator(),
      asks: ['calc'],
      fields: [
        ['calc', 'RdGrpCalcType'],
        ['calc-vout', 'EditOutputVoltage'],
        ['calc-r1', 'EditR1Res'],
        ['calc-r2', 'EditR2Res'],
      ],
    },
    {
      form: 'PairForm',
      // The selector's models in the language, before its fields are written.
      relabel: () => loadRegulators(),
      run: () => findPairs(),
      clear: () => clearPairs(),
      asks: ['vout', 'pair'],
      aliases: { vout: 'pair' },
      fields: [
        ['vout', 'PairVout'],
        ['regulator', 'PairRegulator'],
        ['regulators-file', 'ListFile'],
        ['divider-ratio', 'PairDividerRatio'],
        ['series', 'PairSeries'],
        ['parts', 'PairParts'],
        ['r1', 'PairR1'],
        ['r1-range', ['PairR1Low', 'PairR1High']],
        ['vref', 'PairVref'],
        ['vref-range', ['PairVrefMin', 'PairVrefMax']],
        ['iadj', 'PairIadj'],
        ['iadj-range', ['PairIadjMin', 'PairIadjMax']],
        ['tolerance', 'PairTolerance'],
        ['min-current', 'PairMinCurrent'],
        ['count', 'PairCount'],
        ['max-error', 'PairMaxError'],
      ],
    },
    {
      form: 'PointForm',
      run: () => checkPoint(),
      clear: () => clearPoint(),
      asks: ['point-r1', 'point-r2', 'vin'],
      fields: [
        ['point-r1', 'PointR1'],
        ['point-r2', 'PointR2'],
        ['vin', 'PointVin'],
        ['load', 'PointLoad'],
        ['ambient', 'PointAmbient'],
        ['package', 'PointPackage'],
        ['theta-ja', 'PointThetaJA'],
        ['theta-jc', 'PointThetaJC'],
        ['heatsink', 'PointHeatsink'],
        ['ripple-hz', 'PointRipple'],
        ['resistor-rating', 'PointRating'],
      ],
    },
    {
      // Asked at each keystroke and each row chosen, of the pair table's
      // chosen row; its keys are ostrevo-calc yield's options.
      form: 'StatForm',
      run: () => askStatistics(),
      clear: () => askStatistics(),
      asks: ['spec', 'r-dist', 'vref-dist', 'temp', 'tcr', 'vref-tc', 'drift', 'samples', 'seed'],
      fields: [
        ['spec', 'StatWindow'],
        ['r-dist', 'StatRDist'],
        ['vref-dist', 'StatVrefDist'],
        ['temp', 'StatTemp'],
        ['tcr', 'StatTcr'],
        ['vref-tc', 'StatVrefTc'],
        ['drift', 'StatDrift'],
        ['samples', 'StatSamples'],
        ['seed', 'StatSeed'],
      ],
    },
    {
      form: 'NearestForm',
      run: () => findNearest(),
      clear: () => clearNearest(),
      asks: ['nearest'],
      fields: [
        ['nearest', 'NearestValue'],
        ['nearest-series', 'NearestSeries'],
      ],
    },
  ];
  // The language, only when the user picked one: otherwise the browser's decides.
  const LANGUAGE_KEY = 'lang';

  const $ = (id) => document.getElementById(id);
  let core = null;
  let separator = '.';
  let language = 0;
  let languageCodes = ['ru'];
  // The texts of the page in the chosen language, from the core's catalog.
  let texts = {};
  // What each panel was last asked, so that a change of language asks again
  // in the new one; the last pair answer's rows in the core's order (closest
  // first), the column they are shown sorted by, and its csv.
  let pairRows = [];
  let pairSort = { column: -1, ascending: true };
  // The rows' places in the order of the column chosen, from the core; null
  // for the core's own order.
  let pairOrder = null;
  // Counts the pair queries sent: an order asked for one answer's rows is
  // not taken for another's.
  let pairGeneration = 0;
  // Which fields each mode computes and reads, and what each typed
  // character becomes, from the core at the start.
  let modeLayouts = [];
  let keyFilter = {};
  // The language the browser prefers, asked with the rest at the start.
  let preferredAsked = null;
  let calcAsked = null;
  let pairAsked = null;
  let pairCsv = '';
  let pairHeading = [];
  let nearestAsked = null;
  let pointAsked = null;
  // The last statistics' plot, drawn again when its figure's width changes.
  let statisticsPlot = null;
  // True while the panels are restored from the address.
  let restoring = false;
  // The row picked for the operating point and the circuit's labels, by its
  // place in the core's order; -1 when none is.
  let pairPicked = -1;
  // The picture of the last answer's topology.
  let pairPicture = 'r1';
  // The selector's choices from the core: the models with their placeholders.
  let regulators = { file: '', fileGroup: '', custom: {}, models: [] };
  // The list file the address names, whose models it cannot hold.
  let fileAsked = '';
  // The parts bins open for the pair search, read in the browser and never
  // sent anywhere: the stock, whose values alone the resistors take, and
  // the values already on the board, which the rows prefer. Each its name
  // and text (read again in a new language), or null. Like a list file,
  // neither can travel in an address. By the module's name of the role,
  // with the page's controls of each.
  const PARTS_BINS = {
    stock: { prefer: 0, input: 'PairStockFile', status: 'PairStockStatus', clear: 'BtnStockClear',
      notes: 'PairStockNotes' },
    prefer: { prefer: 1, input: 'PairPreferFile', status: 'PairPreferStatus', clear: 'BtnPreferClear',
      notes: 'PairPreferNotes' },
  };
  const bins = { stock: null, prefer: null };
  // The language picked by the user, for the address; null while the browser's applies.
  let languagePicked = null;

  // The module's worker (ostrevo.js, started in the page's head): every call
  // of the core goes there and its answer comes back in a promise; the
  // page's thread never runs the core. A job of a lane (a panel's query)
  // replaces the one of its lane still waiting there, and only the lane's
  // latest answer is taken: an older one, or one of a lane forgotten since,
  // resolves to undefined. window.ostrevoBusy counts the jobs and the
  // page's own steps under way, for whoever waits for the page to settle.
  function connect(worker, early) {
    const jobs = new Map();
    const latest = {};
    let next = 0;
    let started;
    const ready = new Promise((resolve, reject) => { started = { resolve, reject }; });
    const hear = ({ data }) => {
      if (data.ready) started.resolve();
      if (data.failed) started.reject(new Error('no module'));
      const job = jobs.get(data.id);
      if (!job) return;
      jobs.delete(data.id);
      if (data.dropped || (job.lane && latest[job.lane] !== data.id)) job.resolve(undefined);
      else if (data.error) job.reject(new Error(data.error));
      else job.resolve(data.answers);
      settle();
    };
    const fail = () => started.reject(new Error('no worker'));
    worker.onmessage = hear;
    worker.onerror = fail;
    early.forEach((event) => (event.type === 'error' ? fail() : hear(event)));
    const send = (lane, calls) => new Promise((resolve, reject) => {
      const id = ++next;
      if (lane) latest[lane] = id;
      jobs.set(id, { lane, resolve, reject });
      window.ostrevoBusy++;
      worker.postMessage({ id, lane, calls });
    });
    return { ready, send, forget: (lane) => { latest[lane] = 0; } };
  }

  // The page's own step under way: counted until it is over.
  function settle() {
    window.ostrevoBusy--;
  }
  function busy(step) {
    window.ostrevoBusy++;
    return Promise.resolve().then(step).finally(settle);
  }

  // The C functions of web/api.cpp, each [name, returns, types, args];
  // strings go in and out as UTF-8, JSON where there is structure.
  function bind(channel) {
    const text = (lane, name, types, args) => channel.send(lane, [[name, 'string', types, args]])
      .then((answers) => answers && answers[0]);
    const json = (lane, name, types, args) => text(lane, name, types, args)
      .then((answer) => answer && JSON.parse(answer));
    const number = (name, types, args) => channel.send('', [[name, 'number', types, args]])
      .then((answers) => answers[0]);
    const orderCall = (sort) => ['ostrevo_pair_order', 'string', ['number', 'number'],
      [sort.column, sort.ascending ? 0 : 1]];
    return {
      forget: channel.forget,
      languages: () => json('', 'ostrevo_languages', [], []),
      texts: (index) => json('texts', 'ostrevo_texts', ['number'], [index]),
      keyFilter: (point) => json('', 'ostrevo_key_filter', ['number'], [point]),
      inputSeparator: (point) => number('ostrevo_input_separator', ['number'], [point]),
      modeLayout: (mode) => json('', 'ostrevo_mode_layout', ['number'], [mode]),
      calculate: (...args) => json('calc', 'ostrevo_calculate',
        ['number', 'string', 'string', 'string', 'number', 'number'], args),
      preferredLanguage: (tags) => number('ostrevo_preferred_language', ['string'],
        [tags.map((tag) => tag + '\n').join('')]),
      // The answer and, when the table is sorted, the rows' order, in one
      // job: the order is always that of the rows it comes with.
      pair: (fields, sort) => channel.send('pair', [['ostrevo_pair', 'string',
        ['string', 'string', 'number', 'number'],
        [joinFields(fields), fileAsked, separator.charCodeAt(0), language]]]
        .concat(sort.column < 0 ? [] : [orderCall(sort)]))
        .then((answers) => answers && { answer: JSON.parse(answers[0]),
          order: answers[1] ? JSON.parse(answers[1]) : null }),
      // The last pair answer's rows in the order of a column, as the core orders them.
      pairOrder: (sort) => channel.send('pairOrder', [orderCall(sort)])
        .then((answers) => answers && JSON.parse(answers[0])),
      check: (fields) => json('check', 'ostrevo_check', ['string', 'number', 'number'],
        [joinFields(fields), separator.charCodeAt(0), language]),
      regulators: () => json('regulators', 'ostrevo_regulators', ['number', 'number'],
        [separator.charCodeAt(0), language]),
      openRegulators: (content, name) => json('', 'ostrevo_open_regulators',
        ['string', 'string', 'number'], [content, name, language]),
      openPartsBin: (role, content, name) => json('', 'ostrevo_open_parts_bin',
        ['number', 'string', 'string', 'number', 'number'],
        [PARTS_BINS[role].prefer, content, name, separator.charCodeAt(0), language]),
      statistics: (fields) => json('statistics', 'ostrevo_statistics',
        ['string', 'string', 'number', 'number'],
        [joinFields(fields), fileAsked, separator.charCodeAt(0), language]),
      nearest: (fields) => json('nearest', 'ostrevo_nearest', ['string', 'string', 'number', 'number'],
        [fields.value, fields.series, separator.charCodeAt(0), language]),
    };
  }

  // A panel's fields as the core takes them: each id, then its text, each
  // ended by a line feed (no field holds one: the inputs are single lines).
  function joinFields(fields) {
    return Object.entries(fields)
      .map(([id, text]) => id + '\n' + String(text).replace(/[\r\n]/g, ' ') + '\n').join('');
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
    const result = $(FIELD_IDS[modeLayouts[mode][0]]);
    result.disabled = true;
    result.value = '';
  }

  // BtnCalcClick: the results box is emptied first, whatever follows.
  async function calculate(asked = [selectedMode()].concat(FIELD_IDS.map((id) => $(id).value))) {
    const memo = $('MemoResult');
    const notice = $('Notice');
    memo.value = '';
    hideMessage(notice);
    calcAsked = asked;
    const outcome = await core.calculate(...asked, separator.charCodeAt(0), language);
    if (!outcome) return;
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
  // filter, asked once for every character at the start (the keystroke
  // cannot wait for the worker); what is pasted or dropped is not filtered,
  // as in the window.
  function filterTyping(event) {
    if (event.inputType !== 'insertText' || !event.data || event.data.length !== 1) return;
    const typed = event.data.charCodeAt(0);
    const delivered = keyFilter[typed] || 0;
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
  // "MIN..MAX" (empty when both ends are). An R1 range beside a fixed R1 goes
  // too: the core refuses the two together, as the command line does.
  function pairFields() {
    const text = (id) => $(id).value.trim();
    const range = (low, high) => (text(low) === '' && text(high) === '' ? ''
      : text(low) + '..' + text(high));
    return {
      regulator: readField('PairRegulator'),
      dividerRatio: $('PairDividerRatioField').hidden ? '' : text('PairDividerRatio'),
      vout: text('PairVout'),
      series: readField('PairSeries'),
      r1: text('PairR1'),
      r1Range: range('PairR1Low', 'PairR1High'),
      vref: text('PairVref'),
      vrefRange: range('PairVrefMin', 'PairVrefMax'),
      iadj: text('PairIadj'),
      iadjRange: range('PairIadjMin', 'PairIadjMax'),
      tolerance: text('PairTolerance'),
      minCurrent: text('PairMinCurrent'),
      count: text('PairCount'),
      parts: readField('PairParts'),
      maxError: text('PairMaxError'),
      stock: bins.stock ? bins.stock.name : '',
      prefer: bins.prefer ? bins.prefer.name : '',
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
  async function findPairs(fields = pairFields(), sort = { column: -1, ascending: true }) {
    pairGeneration++;
    const reply = await core.pair(fields, sort);
    if (!reply) return;
    const { answer } = reply;
    const message = $('PairMessage');
    hideMessage(message);
    clearFieldMessages($('PairForm'));
    // Another query's rows are other pairs: none of them is picked yet.
    if (JSON.stringify(fields) !== JSON.stringify(pairAsked)) pairPicked = -1;
    pairAsked = fields;
    pairRows = answer.rows || [];
    pairOrder = reply.order;
    pairCsv = answer.csv || '';
    pairSort = sort;
    pairHeading = answer.heading || [];
    pairPicture = answer.asked && answer.refusals.length === 0 ? answer.picture : chosenPicture();
    if (pairPicked >= pairRows.length) pairPicked = -1;
    if (answer.error) {
      showMessage(message, '', answer.error, 'error');
    } else {
      showVerdicts(answer, FIELD_INPUTS, message);
      // An empty VOUT has asked nothing: no table and nothing to refuse.
      if (answer.asked && answer.refusals.length === 0 && pairRows.length === 0) {
        showMessage(message, '', texts.noPairs, 'information');
      }
    }
    renderPairs();
    // Restoring an address, the statistics panel asks in its own turn, once
    // its fields are written.
    if (!restoring) await askStatistics();
  }

  // With preferred values the core's rows carry a column more: the values
  // each row adds to the bill of materials.
  function pairColumns() {
    return pairRows.length > 0 ? pairRows[0].cells.length : PAIR_COLUMNS;
  }

  // The rows in the order of the column chosen, as the core orders them
  // (rows equal in the column keep the closest first, in either direction).
  function sortedRows() {
    return pairOrder ? pairOrder.map((index) => pairRows[index]) : pairRows;
  }

  function renderPairs() {
    const table = $('PairTable');
    table.hidden = pairRows.length === 0;
    $('PairCopy').hidden = pairRows.length === 0;
    $('PairTableCaption').textContent = texts.pairCaption;
    const head = $('PairTableHead');
    head.replaceChildren();
    for (let column = 0; column < pairColumns(); column++) {
      const th = document.createElement('th');
      th.scope = 'col';
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = texts['column' + column];
      button.addEventListener('click', () => busy(() => sortPairs(column)));
      th.append(button);
      if (pairSort.column === column) {
        th.setAttribute('aria-sort', pairSort.ascending ? 'ascending' : 'descending');
      }
      head.append(th);
    }
    const heading = $('PairTableHeading');
    heading.hidden = pairHeading.length === 0;
    heading.replaceChildren();
    pairHeading.forEach((line, i) => {
      if (i > 0) heading.append(document.createElement('br'));
      heading.append(line);
    });
    const body = $('PairTableBody');
    body.replaceChildren();
    for (const row of sortedRows()) {
      const index = pairRows.indexOf(row);
      const tr = document.createElement('tr');
      // A row is picked by a click or, from the keyboard, by Enter or Space.
      tr.tabIndex = 0;
      tr.setAttribute('aria-selected', String(index === pairPicked));
      tr.addEventListener('click', () => pickRow(index));
      tr.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === ' ') {
          event.preventDefault();
          pickRow(index);
        }
      });
      row.cells.forEach((text) => {
        const td = document.createElement('td');
        td.textContent = text;
        tr.append(td);
      });
      body.append(tr);
    }
    renderCircuit();
  }

  // The topology's picture beside the table, with the picked (else the
  // first) row's R1 and R2 beside the resistors.
  function renderCircuit() {
    const row = pairRows[pairPicked] || pairRows[0];
    document.querySelectorAll('#PairCircuit [data-picture]').forEach((picture) => {
      picture.hidden = picture.dataset.picture !== pairPicture;
    });
    // A doubled leg's composition over its value, on two lines beside it.
    document.querySelectorAll('#PairCircuit [data-value]').forEach((label) => {
      const text = row ? row.cells[label.dataset.value === 'r1' ? 0 : 1] : '';
      const at = text.lastIndexOf(' = ');
      label.replaceChildren(at < 0 ? text : text.slice(0, at));
      if (at >= 0) {
        const value = document.createElementNS(label.namespaceURI, 'tspan');
        value.setAttribute('x', label.getAttribute('x'));
        value.setAttribute('dy', '1.15em');
        value.textContent = text.slice(at + 1);
        label.append(value);
      }
    });
    // Two resistors drawn where the row doubles a leg.
    document.querySelectorAll('#PairCircuit [data-leg]').forEach((leg) => {
      const kind = (row && row[leg.dataset.leg + '_kind']) || 'single';
      leg.toggleAttribute('hidden', leg.dataset.kind !== kind);
    });
    const circuit = $('PairCircuit');
    const values = row ? ': R1 ' + row.cells[0] + ', R2 ' + row.cells[1] : '';
    circuit.setAttribute('aria-label', (texts.circuitName || '') + values);
  }

  // The row's pair into the operating point's fields, checked at once when
  // the input voltage is there; a row that doubles a leg has no R1 and R2
  // for the fields, and the operating point says so instead.
  function pickRow(index) {
    pairPicked = index;
    const row = pairRows[index];
    renderPairs();
    const picked = $('PairTableBody').querySelector('tr[aria-selected="true"]');
    if (picked) picked.focus();
    busy(() => askStatistics());
    if (!row.typed) {
      clearPoint();
      showMessage($('PointMessage'), '', texts.singleLegsOnly, 'information');
      return;
    }
    $('PointR1').value = row.typed[0];
    $('PointR2').value = row.typed[1];
    if ($('PointVin').value.trim() !== '') {
      busy(() => checkPoint());
      remember([ADDRESS[1], ADDRESS[2]]);
    }
  }

  // The order comes from the core, for the rows shown: not when another
  // query has been sent since.
  async function sortPairs(column) {
    const sort = {
      column,
      ascending: pairSort.column === column ? !pairSort.ascending : true,
    };
    pairSort = sort;
    const asked = pairGeneration;
    const order = await core.pairOrder(sort);
    if (!order || asked !== pairGeneration) return;
    pairSort = sort;
    pairOrder = order;
    renderPairs();
  }

  async function findNearest(fields = { value: $('NearestValue').value.trim(), series: readField('NearestSeries') }) {
    const answer = await core.nearest(fields);
    if (!answer) return;
    const message = $('NearestMessage');
    const result = $('NearestResult');
    hideMessage(message);
    clearFieldMessages($('NearestForm'));
    result.replaceChildren();
    nearestAsked = fields;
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

  function clearCalculator() {
    core.forget('calc');
    calcAsked = null;
    $('MemoResult').value = '';
    hideMessage($('Notice'));
  }

  function clearPairs() {
    core.forget('pair');
    pairGeneration++;
    pairAsked = null;
    pairRows = [];
    pairOrder = null;
    pairCsv = '';
    pairHeading = [];
    pairPicked = -1;
    pairPicture = chosenPicture();
    pairSort = { column: -1, ascending: true };
    hideMessage($('PairMessage'));
    clearFieldMessages($('PairForm'));
    $('CopyStatus').textContent = '';
    renderPairs();
  }

  // The operating point of one pair: the panel's fields and the pair
  // panel's regulator, asked of the core, its table and notes shown.
  function pointFields() {
    const fields = {};
    for (const [id, [input]] of Object.entries(POINT_FIELD_INPUTS)) {
      fields[id] = $(input).value.trim();
    }
    const pair = pairFields();
    for (const id of REGULATOR_FIELDS) fields[id] = pair[id];
    return fields;
  }

  async function checkPoint(fields = pointFields()) {
    const answer = await core.check(fields);
    if (!answer) return;
    const message = $('PointMessage');
    hideMessage(message);
    clearFieldMessages($('PointForm'));
    pointAsked = fields;
    const table = answer.table;
    $('PointTable').hidden = !table;
    $('PointNotes').hidden = !table;
    $('PointTableHeading').hidden = !table;
    $('PointTableHead').replaceChildren();
    $('PointTableBody').replaceChildren();
    $('PointNotes').replaceChildren();
    if (answer.error) {
      showMessage(message, '', answer.error, 'error');
      return;
    }
    showVerdicts(answer, POINT_FIELD_INPUTS, message);
    if (!table) return;
    $('PointTableHeading').textContent = table.heading;
    for (const heading of table.headings) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = heading;
      $('PointTableHead').append(th);
    }
    for (const line of table.lines) {
      const tr = document.createElement('tr');
      tr.dataset.row = line.row;
      tr.dataset.verdict = line.verdict;
      line.cells.forEach((text, i) => {
        const cell = document.createElement(i === 0 ? 'th' : 'td');
        if (i === 0) cell.scope = 'row';
        if (i === line.cells.length - 1) cell.className = 'verdict-' + line.verdict;
        cell.textContent = text;
        tr.append(cell);
      });
      $('PointTableBody').append(tr);
    }
    for (const note of table.notes) {
      const li = document.createElement('li');
      li.textContent = note;
      $('PointNotes').append(li);
    }
  }

  // The board statistics of the row the circuit and the operating point
  // show (the picked, else the first), with the regulator and VOUT its
  // pairs were found for, and the panel's own fields.
  function statisticsFields() {
    const row = pairRows[pairPicked] || pairRows[0];
    const fields = {};
    if (row && row.typed && pairAsked) {
      for (const id of REGULATOR_FIELDS.concat('vout')) fields[id] = pairAsked[id];
      [fields.r1, fields.r2] = row.typed;
    }
    for (const [id, [input]] of Object.entries(STAT_FIELD_INPUTS)) {
      fields[id] = $(input).value.trim();
    }
    return fields;
  }

  async function askStatistics(fields = statisticsFields()) {
    const answer = await core.statistics(fields);
    if (!answer) return;
    const message = $('StatMessage');
    hideMessage(message);
    clearFieldMessages($('StatForm'));
    for (const [id, [input]] of Object.entries(STAT_FIELD_INPUTS)) {
      $(input).placeholder = answer.placeholders[id] || '';
    }
    const shown = !answer.error && answer.figures.length > 0;
    $('StatResult').hidden = !shown;
    if (answer.error) {
      showMessage(message, '', answer.error, 'error');
      return;
    }
    showVerdicts(answer, STAT_FIELD_INPUTS, message);
    if (!answer.asked) {
      const row = pairRows[pairPicked] || pairRows[0];
      showMessage(message, '', row && !row.typed ? texts.singleLegsOnly : texts.statNeedsPair,
        'information');
    }
    if (!shown) return;
    const heading = $('StatHeadingLines');
    heading.replaceChildren();
    answer.heading.forEach((line, i) => {
      if (i > 0) heading.append(document.createElement('br'));
      heading.append(line);
    });
    statisticsPlot = answer.plot;
    // The picture's colours are the core's plot model's, as in the windows.
    const result = $('StatResult');
    for (const [name, colour] of Object.entries(answer.plot.colours)) {
      result.style.setProperty('--plot-' + name, colour);
    }
    result.style.setProperty('--plot-wash', answer.plot.washOpacity);
    drawPlot();
    $('StatFigures').replaceChildren(...answer.plot.figures.map((figure) => {
      const li = document.createElement('li');
      li.textContent = figure;
      return li;
    }));
    $('StatLegend').replaceChildren(...answer.plot.ranges.map((range) => {
      const li = document.createElement('li');
      const swatch = document.createElement('span');
      swatch.className = 'mark ' + range.mark;
      li.append(swatch, range.label);
      return li;
    }));
    $('StatSharesBody').replaceChildren(...answer.plot.shares.map((share) => {
      const tr = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = share.label;
      const bar = document.createElement('td');
      bar.className = 'share';
      const filled = document.createElement('span');
      filled.style.width = (100 * share.share) + '%';
      bar.append(filled);
      const td = document.createElement('td');
      td.textContent = share.text;
      tr.append(th, bar, td);
      return tr;
    }));
    $('StatTableBody').replaceChildren(...answer.figures.map(([label, value]) => {
      const tr = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = label;
      const td = document.createElement('td');
      td.textContent = value;
      tr.append(th, td);
      return tr;
    }));
  }

  // The core's plot drawn to the figure's width in CSS pixels, so that its
  // words keep the page's size at any zoom and on a phone: the core gives
  // the bars, the marks and the ticks in volts, the page only scales them.
  function drawPlot() {
    const plot = statisticsPlot;
    const figure = $('StatPlot');
    if (!plot || figure.clientWidth === 0) return;
    const em = parseFloat(getComputedStyle(figure).fontSize);
    const width = figure.clientWidth;
    const height = Math.round(Math.min(Math.max(width * 0.45, 10 * em), 16 * em));
    const [left, right, top, bottom] = [em / 2, width - em / 2, em, height - 2.8 * em];
    const x = (volts) => left + (right - left)
      * Math.min(Math.max((volts - plot.axisLow) / (plot.axisHigh - plot.axisLow), 0), 1);
    const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    svg.setAttribute('width', width);
    svg.setAttribute('height', height);
    svg.setAttribute('aria-hidden', 'true');
    const add = (name, className, attributes, text) => {
      const element = document.createElementNS(svg.namespaceURI, name);
      element.setAttribute('class', className);
      for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
      if (text !== undefined) element.textContent = text;
      svg.append(element);
    };
    const vertical = (className, volts, from, to) => add('line', className,
      { x1: x(volts), x2: x(volts), y1: from, y2: to });
    const ranges = (mark) => plot.ranges.filter((range) => range.mark === mark);
    ranges('window').forEach((range) => add('rect', 'window',
      { x: x(range.low), y: top, width: x(range.high) - x(range.low), height: bottom - top }));
    plot.counts.forEach((count, i) => {
      if (count === 0 || plot.tallest === 0) return;
      const from = x(plot.binLow + plot.binWidth * i);
      const tall = (bottom - top - em) * count / plot.tallest;
      add('rect', 'bar', { x: from, y: bottom - tall, height: tall,
        width: Math.max(x(plot.binLow + plot.binWidth * (i + 1)) - from, 0.5) });
    });
    ranges('worst').forEach((range) => {
      vertical('worst', range.low, top, bottom);
      vertical('worst', range.high, top, bottom);
    });
    ranges('sigma').forEach((range) => {
      const y = top + em / 2;
      add('line', 'sigma', { x1: x(range.low), x2: x(range.high), y1: y, y2: y });
      vertical('sigma', range.low, y - em / 3, y + em / 3);
      vertical('sigma', range.high, y - em / 3, y + em / 3);
    });
    add('line', 'axis', { x1: left, x2: right, y1: bottom, y2: bottom });
    for (const [volts, label] of plot.ticks) {
      vertical('axis', volts, bottom, bottom + em / 3);
      add('text', 'tick', { x: x(volts), y: bottom + 1.3 * em, 'text-anchor': 'middle' }, label);
    }
    add('text', 'title', { x: (left + right) / 2, y: height - em / 3, 'text-anchor': 'middle' },
      plot.axisTitle);
    figure.replaceChildren(svg);
    figure.setAttribute('aria-label', [texts.statPlot].concat(plot.ranges.map((range) => range.label))
      .join('; '));
  }

  // Each keystroke of the panel asks again; the address follows in place,
  // without a history entry a keystroke.
  function typeStatistics() {
    busy(() => askStatistics());
    history.replaceState(null, '', addressOf([ADDRESS[3]]));
  }

  function clearPoint() {
    core.forget('check');
    pointAsked = null;
    hideMessage($('PointMessage'));
    clearFieldMessages($('PointForm'));
    ['PointTable', 'PointNotes', 'PointTableHeading'].forEach((id) => { $(id).hidden = true; });
    $('PointTableBody').replaceChildren();
    $('PointNotes').replaceChildren();
  }

  // The selector's model, or none for custom (and for a name no list has).
  function chosenModel() {
    const select = $('PairRegulator');
    if (select.selectedIndex < 0 || select.value === '') return null;
    const option = select.options[select.selectedIndex];
    return regulators.models.find((m) => m.name === select.value
      && m.file === (option.dataset.file === 'true')) || null;
  }

  function chosenPicture() {
    const model = chosenModel();
    return model ? model.picture : 'r1';
  }

  // The selector's choices from the core, in the language: custom, the
  // presets with their descriptions, the open file's models; the choice
  // kept (a name no list has stays asked, for the core to refuse).
  async function loadRegulators() {
    const answer = await core.regulators();
    if (!answer) return;
    regulators = answer;
    const select = $('PairRegulator');
    const chosen = select.selectedIndex < 0 ? null : {
      name: select.value, file: select.options[select.selectedIndex].dataset.file };
    const asked = select.dataset.asked;
    const option = (model) => {
      const element = document.createElement('option');
      element.value = model.name;
      element.dataset.file = String(model.file);
      element.textContent = model.description ? model.name + ' — ' + model.description : model.name;
      return element;
    };
    const custom = document.createElement('option');
    custom.value = '';
    custom.defaultSelected = true;
    custom.textContent = texts.customRegulator;
    const groups = [custom];
    const group = (label, models) => {
      if (models.length === 0) return;
      const element = document.createElement('optgroup');
      element.label = label;
      element.append(...models.map(option));
      groups.push(element);
    };
    group(regulators.fileGroup, regulators.models.filter((m) => m.file));
    group(texts.presetRegulators, regulators.models.filter((m) => !m.file));
    select.replaceChildren(...groups);
    if (chosen) {
      const again = Array.from(select.options).findIndex((o) => o.value === chosen.name
        && o.dataset.file === chosen.file);
      select.selectedIndex = again < 0 ? 0 : again;
    } else if (asked !== undefined) {
      select.selectedIndex = -1;
    }
    applyRegulatorChoice();
  }

  // What the model leaves in the empty fields, its packages, whether the
  // divider-current rule applies, and its picture.
  function applyRegulatorChoice() {
    const model = chosenModel();
    const placeholders = model ? model.placeholders : regulators.custom;
    for (const [id, target] of Object.entries(PLACEHOLDERS)) {
      const text = placeholders[id];
      if (Array.isArray(target)) {
        target.forEach((input, i) => { $(input).placeholder = text ? text[i] : ''; });
      } else {
        $(target).placeholder = text || '';
      }
    }
    $('PairDividerRatioField').hidden = !model || placeholders.dividerRatio === '';
    const select = $('PointPackage');
    const packages = model ? model.packages : [];
    const chosen = select.value;
    const asked = select.dataset.asked;
    select.replaceChildren(select.options[0], ...packages.map((name) => {
      const option = document.createElement('option');
      option.value = name;
      option.textContent = name;
      return option;
    }));
    select.options[0].textContent = texts.noPackage;
    if (asked !== undefined) writeField('PointPackage', asked);
    else select.value = packages.includes(chosen) ? chosen : '';
    if (!pairAsked || pairRows.length === 0) {
      pairPicture = model ? model.picture : 'r1';
      renderCircuit();
    }
  }

  // A list file read in the browser, handed to the core: its models join the
  // selector, the first of them chosen; a refusal (line and column) beside
  // the control.
  function openListFile(file) {
    const input = $('PairRegulatorFile');
    const holder = input.closest('label');
    holder.querySelectorAll('.field-message').forEach((element) => element.remove());
    input.removeAttribute('aria-invalid');
    input.removeAttribute('aria-describedby');
    return file.text().then(async (text) => {
      const answer = await core.openRegulators(text, file.name);
      if (answer.error) {
        const message = document.createElement('span');
        message.id = 'PairRegulatorFileMessage';
        message.className = 'field-message error';
        message.setAttribute('role', 'alert');
        message.textContent = answer.error;
        holder.append(message);
        input.setAttribute('aria-invalid', 'true');
        input.setAttribute('aria-describedby', message.id);
        return;
      }
      fileAsked = file.name;
      const select = $('PairRegulator');
      delete select.dataset.asked;
      await loadRegulators();
      const first = Array.from(select.options).findIndex((o) => o.dataset.file === 'true');
      if (first >= 0) select.selectedIndex = first;
      applyRegulatorChoice();
    });
  }

  // A parts bin read in the browser, handed to the module, which reads it
  // as ostrevo-calc's --stock does: its name and count beside the control
  // (or why not one value could be read), each value left out below it.
  // The pairs asked are asked again from its values. null forgets it.
  async function openPartsBin(role, file) {
    bins[role] = file ? { name: file.name, text: await file.text() } : null;
    await showPartsBin(role);
    if (pairAsked) {
      await findPairs({ ...pairAsked, [role]: bins[role] ? bins[role].name : '' }, pairSort);
    }
  }

  async function showPartsBin(role) {
    const bin = bins[role];
    const ids = PARTS_BINS[role];
    const answer = await core.openPartsBin(role, bin ? bin.text : '', bin ? bin.name : '');
    if (!answer) return;
    const input = $(ids.input);
    const status = $(ids.status);
    if (answer.error) bins[role] = null;
    // Not a .field-message, nor the input marked invalid: each pair answer
    // takes those down, and the file's word stays until another file.
    status.className = answer.error ? 'stock-status error' : 'stock-status';
    status.setAttribute('role', answer.error ? 'alert' : 'status');
    status.textContent = answer.error || answer.text || '';
    input.setAttribute('aria-describedby', status.id);
    if (!bins[role]) input.value = '';
    $(ids.clear).hidden = !bins[role];
    // A stock's values stand in the series' place.
    $('PairSeries').disabled = !!bins.stock;
    const notes = $(ids.notes);
    notes.hidden = answer.notes.length === 0;
    notes.replaceChildren(...answer.notes.map((note) => {
      const li = document.createElement('li');
      li.textContent = note;
      return li;
    }));
  }

  function clearNearest() {
    core.forget('nearest');
    nearestAsked = null;
    hideMessage($('NearestMessage'));
    clearFieldMessages($('NearestForm'));
    $('NearestResult').replaceChildren();
  }

  // A field's text as the address holds it: a range's two inputs as
  // "MIN..MAX" (empty when both are), the mode by its name, a list's choice,
  // or the text the address asked for when the list has no such choice, so
  // that the core refuses it as typed.
  function readField(target) {
    if (Array.isArray(target)) {
      const [low, high] = target.map((id) => $(id).value.trim());
      return low === '' && high === '' ? '' : low + '..' + high;
    }
    if (target === 'RdGrpCalcType') return MODE_NAMES[selectedMode()] || '';
    if (target === 'ListFile') {
      const model = chosenModel();
      if (model && model.file) return regulators.file;
      return $('PairRegulator').selectedIndex < 0 ? fileAsked : '';
    }
    const element = $(target);
    if (element.tagName === 'SELECT') {
      return element.selectedIndex < 0 ? element.dataset.asked || '' : element.value;
    }
    return element.value;
  }

  // The other way round; every text lands in a field's value, never in the
  // page's markup, and the core reads it as if it had been typed.
  function writeField(target, text) {
    if (Array.isArray(target)) {
      const at = text.indexOf('..');
      $(target[0]).value = at < 0 ? text : text.slice(0, at);
      $(target[1]).value = at < 0 ? '' : text.slice(at + 2);
      return;
    }
    if (target === 'RdGrpCalcType') {
      $('RdGrpCalcType' + Math.max(0, MODE_NAMES.indexOf(text))).checked = true;
      applyMode();
      return;
    }
    if (target === 'ListFile') {
      fileAsked = text;
      return;
    }
    const element = $(target);
    if (element.tagName === 'SELECT') {
      delete element.dataset.asked;
      if (text === '') {
        element.selectedIndex = Array.from(element.options).findIndex((o) => o.defaultSelected);
        if (element.id === 'PairRegulator') applyRegulatorChoice();
        return;
      }
      // A name is found as the core finds it, whatever its case; a choice
      // whose value is empty (the default) by its text.
      const option = Array.from(element.options).find((o) => (o.value === '' ? o.text === text
        : o.value.toLowerCase() === text.toLowerCase()));
      element.value = option ? option.value : text;
      if (element.selectedIndex < 0) element.dataset.asked = text;
      if (element.id === 'PairRegulator') applyRegulatorChoice();
      return;
    }
    element.value = text;
  }

  // The address of the view: every panel asked with its fields (the one
  // just asked as its fields read now, the others as the address had them),
  // then the language if picked.
  function addressOf(asked) {
    const current = new URLSearchParams(location.search);
    const next = new URLSearchParams();
    for (const panel of ADDRESS) {
      panel.fields.forEach(([key, target], i) => {
        const alias = (panel.aliases || {})[key];
        if (asked.includes(panel)) {
          const text = readField(target);
          if (i === 0 || text !== '') next.set(key, text);
        } else if (current.has(key)) {
          next.set(key, current.get(key));
        } else if (alias && current.has(alias)) {
          next.set(key, current.get(alias));
        }
      });
    }
    if (languagePicked !== null) next.set(LANGUAGE_KEY, languagePicked);
    const query = next.toString();
    return location.pathname + (query ? '?' + query : '');
  }

  // A new entry of the history for each query asked, so that back returns
  // to the one before.
  function remember(panels) {
    const address = addressOf(panels);
    if (address !== location.pathname + location.search) history.pushState(null, '', address);
  }

  // The next task of the page's thread: a long start split into short
  // tasks keeps the page answering the user's input all along. Where the
  // browser has scheduler.yield() the start goes on ahead of the page's other
  // tasks; a timer of 0 ms may wait behind them (tens of milliseconds on a
  // busy machine).
  const nextTask = () => (window.scheduler && typeof scheduler.yield === 'function'
    ? scheduler.yield() : new Promise((resolve) => setTimeout(resolve, 0)));
  // The task after the next frame: what was just shown is laid out and
  // painted in a frame of its own, not in one long frame with all the rest.
  // A hidden page draws no frames; it only waits for the next task.
  const nextFrame = () => (document.hidden ? nextTask()
    : new Promise((resolve) => requestAnimationFrame(() => nextTask().then(resolve))));

  // The view the address describes: the language, then every panel's
  // fields, each panel asked (in a task of its own) or emptied; then
  // restored(panel), which the start awaits to show the panel.
  async function restoreFromAddress(restored = async () => {}) {
    restoring = true;
    try {
      await restorePanels(restored);
    } finally {
      restoring = false;
    }
  }

  async function restorePanels(restored) {
    const params = new URLSearchParams(location.search);
    const picked = languageCodes.indexOf(params.get(LANGUAGE_KEY));
    languagePicked = picked < 0 ? null : languageCodes[picked];
    const index = picked < 0 ? await (preferredAsked || preferredLanguage()) : picked;
    preferredAsked = null;
    // A new language's words at once; each panel's answer follows in the
    // language as the panel is restored, and so do the regulator models,
    // in the pair panel's turn: the calculator does not wait for them.
    const relabel = index !== language || Object.keys(texts).length === 0;
    if (relabel) {
      await applyTexts(index);
      await nextTask();
    }
    for (const panel of ADDRESS) {
      if (relabel && panel.relabel) {
        await panel.relabel();
        await nextTask();
      }
      for (const [key, target] of panel.fields) {
        const alias = (panel.aliases || {})[key];
        writeField(target, params.get(key) ?? (alias && params.get(alias)) ?? '');
      }
      if (panel.asks.some((key) => params.has(key))) {
        await nextTask();
        await panel.run();
      } else {
        panel.clear();
      }
      await restored(panel);
    }
  }

  // The pair table as shown, headings first, a tab between cells and a line
  // feed after each line, for pasting into a spreadsheet.
  function pairTableText() {
    const lines = [Array.from({ length: pairColumns() }, (_, column) => texts['column' + column])]
      .concat(sortedRows().map((row) => row.cells));
    return lines.map((cells) => cells.join('\t') + '\n').join('');
  }

  // The clipboard API where the page is a secure context (https, localhost),
  // the older copy command elsewhere, such as a plain-http host.
  async function writeClipboard(text) {
    if (navigator.clipboard && window.isSecureContext) {
      await navigator.clipboard.writeText(text);
      return;
    }
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.append(area);
    area.select();
    const copied = document.execCommand('copy');
    area.remove();
    if (!copied) throw new Error('copy refused');
  }

  function copy(text, status) {
    status.textContent = '';
    writeClipboard(text).then(() => { status.textContent = texts.copied; },
      () => { status.textContent = texts.copyFailed; });
  }

  // Every text of the page in the chosen language, from the core's catalog,
  // and what was asked asked again, so that its words and units follow.
  async function applyLanguage(index) {
    if (!await applyTexts(index)) return;
    await loadRegulators();
    // The parts bins' counts and notes in the new language.
    for (const role of Object.keys(bins)) {
      if (bins[role]) await showPartsBin(role);
    }
    await Promise.all([
      calcAsked && calculate(calcAsked),
      pairAsked ? findPairs(pairAsked, pairSort) : renderPairs(),
      nearestAsked && findNearest(nearestAsked),
      pointAsked && checkPoint(pointAsked),
      // The statistics follow the pairs when they are asked again.
      !pairAsked && askStatistics(),
    ]);
  }

  // The catalog's words alone: the panels' answers and the regulator
  // models stay in the language they were asked in. False when a newer
  // language was asked for meanwhile.
  async function applyTexts(index) {
    const catalog = await core.texts(index);
    if (!catalog) return false;
    language = index;
    texts = catalog.texts;
    const code = languageCodes[index];
    document.documentElement.lang = code;
    document.title = catalog.product;
    labelTexts(document);
    $('AboutText').textContent = catalog.about;
    $('SiteLink').href = catalog.site;
    $('SiteLink').textContent = catalog.link;
    $('Language').value = String(index);
    return true;
  }

  // The catalog's words into the elements under root that name one.
  function labelTexts(root) {
    root.querySelectorAll('[data-text]').forEach((element) => {
      element.textContent = texts[element.dataset.text];
    });
    root.querySelectorAll('[data-aria-text]').forEach((element) => {
      element.setAttribute('aria-label', texts[element.dataset.ariaText]);
    });
  }

  // The locale's decimal point, which the core makes the one-byte separator
  // it types and converts with.
  function localePoint() {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    return (parts.find((part) => part.type === 'decimal') || { value: '.' }).value.charCodeAt(0);
  }

  // The browser's first language with a catalog, English when none has one.
  function preferredLanguage() {
    return core.preferredLanguage(Array.from(navigator.languages || [navigator.language]));
  }

  // A part of the page appears once its words are there, at once and whole,
  // with its buttons that ask the core.
  function show(part) {
    part.dataset.shown = 'true';
    part.querySelectorAll('button[data-needs-core]').forEach((button) => {
      button.disabled = false;
    });
  }

  // Each form's submit asks its panel and keeps the query in the address.
  // The operating point reads the pair panel's regulator: both go into
  // the address when it is asked.
  function wireSubmit(forms) {
    forms.forEach(([id, panels]) => {
      $(id).addEventListener('submit', (event) => {
        event.preventDefault();
        busy(() => ADDRESS[panels[panels.length - 1]].run());
        remember(panels.map((i) => ADDRESS[i]));
      });
    });
  }

  // The panels below the calculator, built from their markup once the
  // calculator is ready (the page's own text, never the address's), in the
  // language of the page, and wired; false when they already were.
  function attachPanels() {
    const markup = $('Panels');
    if (!markup) return false;
    const panels = document.createRange().createContextualFragment(markup.textContent);
    labelTexts(panels);
    markup.replaceWith(panels);
    wireSubmit([['PairForm', [1]], ['PointForm', [1, 2]], ['NearestForm', [4]]]);
    $('StatForm').addEventListener('input', typeStatistics);
    if (window.ResizeObserver) new ResizeObserver(drawPlot).observe($('StatPlot'));
    $('StatForm').addEventListener('submit', (event) => {
      event.preventDefault();
      typeStatistics();
    });
    ['PairSeries', 'PairParts', 'NearestSeries', 'PairRegulator', 'PointPackage'].forEach((id) => {
      $(id).addEventListener('change', () => delete $(id).dataset.asked);
    });
    $('PairRegulator').addEventListener('change', applyRegulatorChoice);
    $('PairRegulatorFile').addEventListener('change', (event) => {
      if (event.target.files.length > 0) busy(() => openListFile(event.target.files[0]));
    });
    for (const [role, ids] of Object.entries(PARTS_BINS)) {
      $(ids.input).addEventListener('change', (event) => {
        if (event.target.files.length > 0) busy(() => openPartsBin(role, event.target.files[0]));
      });
      $(ids.clear).addEventListener('click', () => busy(() => openPartsBin(role, null)));
    }
    $('BtnCopyTable').addEventListener('click', () => copy(pairTableText(), $('CopyStatus')));
    $('BtnCopyCsv').addEventListener('click', () => copy(pairCsv, $('CopyStatus')));
    return true;
  }

  async function start(channel) {
    core = bind(channel);
    // Asked together: the worker answers them in turn as soon as the module is ready.
    const point = localePoint();
    const asked = [core.languages(), core.inputSeparator(point), core.keyFilter(point)]
      .concat([0, 1, 2].map(core.modeLayout));
    preferredAsked = preferredLanguage();
    let typedSeparator;
    [languageCodes, typedSeparator, keyFilter, ...modeLayouts] = await Promise.all(asked);
    separator = String.fromCharCode(typedSeparator);
    const select = $('Language');
    select.replaceChildren(...languageCodes.map((code, index) => {
      const option = document.createElement('option');
      option.value = String(index);
      option.textContent = new Intl.DisplayNames([code], { type: 'language' }).of(code) || code;
      option.lang = code;
      return option;
    }));
    select.addEventListener('change', () => {
      const index = Number(select.value);
      languagePicked = languageCodes[index];
      busy(() => applyLanguage(index));
      remember([]);
    });

    document.querySelectorAll('input[name="RdGrpCalcType"]').forEach((radio) => {
      radio.addEventListener('change', applyMode);
    });
    FIELD_IDS.forEach((id) => $(id).addEventListener('beforeinput', filterTyping));
    wireSubmit([['Calculator', [0]]]);
    $('BtnCopyLink').addEventListener('click', () => copy(location.href, $('LinkStatus')));
    // FormCreate: the first mode, its field disabled; then whatever the
    // address asks. The browser's first language with a catalog applies,
    // English when none has one (the core's choice, as for the Windows
    // window's preferred languages), unless the address names one.
    $('RdGrpCalcType0').checked = true;
    applyMode();
    // Each panel appears once it is restored, each laid out in a frame of
    // its own: the calculator first, ready for a first result while the
    // panels below it are still to come; they are built once the
    // calculator's frame is drawn.
    await restoreFromAddress(async (panel) => {
      const form = $(panel.form);
      show(form.closest('section') || form);
      if (panel === ADDRESS[0]) {
        show(document.querySelector('.header-tools'));
        $('Loading').hidden = true;
        window.ostrevoReadyAt = performance.now();
      }
      await nextFrame();
      if (attachPanels()) await nextTask();
    });
    window.addEventListener('popstate', () => busy(() => restoreFromAddress()));
    show(document.querySelector('footer'));
    document.body.dataset.ready = 'true';
    // Kept for use without a network once the page works: the service
    // worker's first download does not compete with the page's own.
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // Until the module answers, the page has no catalog: the two notices about
  // loading it are the page's own, in both languages.
  $('Loading').hidden = false;
  window.ostrevoBusy = 0;
  const failed = () => {
    $('Loading').hidden = true;
    $('LoadFailed').hidden = false;
  };
  // The worker the page's head started, and what it said before this script
  // listened; none where the browser has no workers.
  const worker = window.ostrevoWorker;
  if (worker) {
    const channel = connect(worker, window.ostrevoEarly);
    channel.ready.catch(failed);
    start(channel).catch(failed);
  } else {
    failed();
  }
})();
