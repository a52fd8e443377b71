// A scene's frame inspector: the calls of one frame as the program made them,
// each with its line in the source panel, the picture up to any of them and
// the state in force there. The program stands still while it is open.
// The layer's side is web/port/frame_view.cpp.
(function () {
  if (new URLSearchParams(location.search).has('bare')) return;
  const canvas = document.getElementById('canvas');
  const kRowPx = 22;  // every row's height, so the rows in view follow from the scroll alone
  const kSpareRows = 10;  // drawn beyond the view each way, so a quick scroll shows no gap

  const control = document.createElement('button');
  control.type = 'button';
  control.className = 'inspect-control';
  control.dataset.action = 'inspect';
  control.textContent = 'Inspect frame';
  const panel = document.createElement('section');
  panel.className = 'inspector';
  panel.id = 'inspector';
  panel.hidden = true;
  panel.setAttribute('aria-labelledby', 'inspector-heading');
  panel.innerHTML =
    '<h2 id="inspector-heading">Frame inspector</h2>' +
    '<p class="inspector-help">The program stands still on the frame below. Pick a call (arrow keys, or a click), ' +
    'or click the picture to find what drew a pixel. Esc closes.</p>' +
    '<div class="inspector-actions">' +
    '<button type="button" data-action="compare" disabled>Compare with the previous capture</button>' +
    '<button type="button" data-action="save">Save frame</button>' +
    '<button type="button" data-action="close">Close</button></div>' +
    '<p class="inspector-summary" data-frame-summary></p>' +
    '<div class="inspector-list" role="tree" tabindex="0" aria-label="The frame\'s calls"><div class="inspector-rows"></div></div>' +
    '<section class="inspector-changes" hidden aria-labelledby="inspector-changes-heading">' +
    '<h3 id="inspector-changes-heading">Changes since the previous capture</h3><ul></ul></section>' +
    '<section class="inspector-state" data-state aria-labelledby="inspector-state-heading">' +
    '<h3 id="inspector-state-heading">State after the selected call</h3><div class="inspector-state-body"></div></section>';
  // The control after the keys, which stay on a phone's first screen; the
  // panel, hidden until opened, right under the picture.
  const keysEnd = document.getElementById('note');
  (keysEnd && keysEnd.parentElement === canvas.parentElement ? keysEnd : canvas).after(control);
  canvas.after(panel);
  const list = panel.querySelector('.inspector-list');
  const rowsBox = panel.querySelector('.inspector-rows');
  const summaryBox = panel.querySelector('[data-frame-summary]');
  const stateBox = panel.querySelector('[data-state]');
  const stateBody = panel.querySelector('.inspector-state-body');
  const changesBox = panel.querySelector('.inspector-changes');
  const compareButton = panel.querySelector('[data-action=compare]');

  let frame = null;     // the capture, in the layer's columns (see read())
  let previous = null;  // the capture before it, for a comparison

  // Read by the browser tests, and the page's own record of the captures.
  // capture is the frame as Save frame writes it, made when first asked for.
  const api = window.frameInspector = {
    get capture() { return frame && (frame.tree || (frame.tree = tree(frame))); },
    changes: null, open: false, openMs: 0,
    inspect, close, select, compare, save,
  };

  let expanded = new Set();
  let rows = [];        // the nodes shown, in order
  let selected = -1;
  let changed = new Map();  // node -> its arguments before, after a comparison
  let added = new Set();
  let drawsOfLine = new Map();  // "file:line" -> the nodes that line drew with

  // ---------------------------------------------------------------- names

  const kEnums = {
    prim: { 0: 'GL_POINTS', 1: 'GL_LINES', 2: 'GL_LINE_LOOP', 3: 'GL_LINE_STRIP', 4: 'GL_TRIANGLES',
      5: 'GL_TRIANGLE_STRIP', 6: 'GL_TRIANGLE_FAN', 7: 'GL_QUADS', 8: 'GL_QUAD_STRIP', 9: 'GL_POLYGON' },
    cap: { 0x0B50: 'GL_LIGHTING', 0x0B71: 'GL_DEPTH_TEST', 0x0B44: 'GL_CULL_FACE', 0x0BE2: 'GL_BLEND',
      0x0DE1: 'GL_TEXTURE_2D', 0x0B57: 'GL_COLOR_MATERIAL', 0x0BA1: 'GL_NORMALIZE', 0x0D80: 'GL_AUTO_NORMAL',
      0x0DB7: 'GL_MAP2_VERTEX_3', 0x0DB2: 'GL_MAP2_NORMAL', 0x0DB4: 'GL_MAP2_TEXTURE_COORD_2', 0x0B60: 'GL_FOG' },
    matrix: { 0x1700: 'GL_MODELVIEW', 0x1701: 'GL_PROJECTION', 0x1702: 'GL_TEXTURE' },
    face: { 0x0404: 'GL_FRONT', 0x0405: 'GL_BACK', 0x0408: 'GL_FRONT_AND_BACK' },
    param: { 0x1200: 'GL_AMBIENT', 0x1201: 'GL_DIFFUSE', 0x1202: 'GL_SPECULAR', 0x1203: 'GL_POSITION',
      0x1204: 'GL_SPOT_DIRECTION', 0x1205: 'GL_SPOT_EXPONENT', 0x1206: 'GL_SPOT_CUTOFF', 0x1600: 'GL_EMISSION',
      0x1601: 'GL_SHININESS', 0x1602: 'GL_AMBIENT_AND_DIFFUSE', 0x0B53: 'GL_LIGHT_MODEL_AMBIENT' },
    target: { 0x0DE1: 'GL_TEXTURE_2D' },
  };
  kEnums.light = Object.fromEntries([...Array(8).keys()].map((i) => [0x4000 + i, 'GL_LIGHT' + i]));
  Object.assign(kEnums.cap, kEnums.light);
  const kArgKinds = {
    glBegin: ['prim'], glEnable: ['cap'], glDisable: ['cap'], glIsEnabled: ['cap'], glMatrixMode: ['matrix'],
    glLightf: ['light', 'param'], glLightfv: ['light', 'param'], glMaterialf: ['face', 'param'],
    glMaterialfv: ['face', 'param'], glLightModelfv: ['param'], glBindTexture: ['target'],
    glColorMaterial: ['face', 'param'], glCullFace: ['face'],
  };
  const number = (v) => (Number.isInteger(v) ? String(v) : String(+v.toPrecision(6)));
  function argText(name, args, text) {
    const kinds = kArgKinds[name] || [];
    const shown = Array.from(args, (v, i) => (kinds[i] && kEnums[kinds[i]][v]) || number(v));
    if (text !== undefined) shown.push(JSON.stringify(text));
    return shown.join(', ');
  }

  // ---------------------------------------------------------------- capture

  function inspect() {
    if (api.open || !window.scene || !window.scene.running || !window.Module || !Module._web_inspect_arm) return;
    control.disabled = true;
    control.textContent = 'Capturing…';
    const started = performance.now();
    Module.inspectorCaptured = () => setTimeout(() => opened(started));
    Module._web_inspect_arm();
  }

  function opened(started) {
    previous = frame;
    frame = read();
    api.changes = null;
    changed = new Map();
    added = new Set();
    changesBox.hidden = true;
    linesDrawn();
    expanded = new Set();
    selected = -1;
    showSummary(frame.summary);
    compareButton.disabled = !previous;
    api.open = true;
    panel.hidden = false;
    control.hidden = true;
    control.disabled = false;
    control.textContent = 'Inspect frame';
    layout();
    select(frame.n - 1, { quiet: true, drawn: true });  // the canvas already shows the whole frame
    list.focus({ preventScroll: true });
    markShownLines();
    api.openMs = performance.now() - started;
    panel.dataset.openMs = Math.round(api.openMs);
  }

  // The capture as the layer laid it out (web_inspect_capture in
  // web/port/frame_view.cpp), copied out of its memory.
  function read() {
    const at = Module._web_inspect_capture() >> 2;
    const word = (k) => Module.HEAPU32[at + k];
    const n = word(0);
    const buffer = Module.HEAPU8.buffer;
    const column = (Type, k, length = n) => new Type(buffer.slice(word(k), word(k) + length * Type.BYTES_PER_ELEMENT));
    const lines = (k) => { const all = Module.UTF8ToString(word(k)).split('\n'); all.pop(); return all; };
    const rest = JSON.parse(Module.UTF8ToString(word(2)));
    const f = {
      n, summary: rest.summary, states: rest.states, texts: rest.texts, names: lines(3), sources: lines(4),
      name: column(Int32Array, 5), source: column(Int32Array, 6), parent: column(Int32Array, 7),
      end: column(Int32Array, 8), state: column(Int32Array, 9), triangles: column(Uint32Array, 10),
      replayed: column(Uint8Array, 11), firstArg: column(Uint32Array, 12, n + 1), args: column(Float64Array, 13, word(1)),
      level: new Uint16Array(n), tree: null,
    };
    Module._web_inspect_release();
    for (let i = 0; i < n; i++) f.level[i] = f.parent[i] < 0 ? 1 : f.level[f.parent[i]] + 1;
    return f;
  }

  const nameOf = (i, f = frame) => f.names[f.name[i]];
  const sourceOf = (i, f = frame) => (f.source[i] < 0 ? null : f.sources[f.source[i]]);
  const argsOf = (i, f = frame) => f.args.subarray(f.firstArg[i], f.firstArg[i + 1]);
  const callText = (i) => `${nameOf(i)}(${argText(nameOf(i), argsOf(i), frame.texts[i])})`;

  // The frame as calls nested in calls: {summary, calls: [{name, args, source, children}], states}.
  function tree(f) {
    const calls = [];
    const made = new Array(f.n);
    for (let i = 0; i < f.n; i++) {
      const call = { name: nameOf(i, f), args: Array.from(argsOf(i, f)), source: sourceOf(i, f), state: f.state[i], children: [] };
      if (f.texts[i] !== undefined) call.text = f.texts[i];
      if (f.triangles[i]) call.triangles = f.triangles[i];
      if (f.replayed[i]) call.replayed = true;
      made[i] = call;
      (f.parent[i] < 0 ? calls : made[f.parent[i]].children).push(call);
    }
    return { summary: f.summary, calls, states: f.states };
  }

  // What each line drew: the calls that sent triangles themselves, and for
  // a primitive sent at its glEnd, its glBegin too.
  function linesDrawn() {
    drawsOfLine = new Map();
    const own = Int32Array.from(frame.triangles);
    for (let i = 0; i < frame.n; i++) if (frame.parent[i] >= 0) own[frame.parent[i]] -= frame.triangles[i];
    const add = (i) => {
      const source = sourceOf(i);
      if (!source) return;
      if (!drawsOfLine.has(source)) drawsOfLine.set(source, []);
      const which = drawsOfLine.get(source);
      if (which.at(-1) !== i) which.push(i);
    };
    for (let i = 0; i < frame.n; i++) {
      if (own[i] <= 0) continue;
      if (nameOf(i) === 'glEnd' && frame.parent[i] >= 0) add(frame.parent[i]);
      add(i);
    }
  }

  function showSummary(s) {
    summaryBox.dataset.calls = s.calls;
    summaryBox.dataset.draws = s.draws;
    summaryBox.dataset.vertices = s.vertices;
    summaryBox.dataset.triangles = s.triangles;
    summaryBox.textContent = `${s.calls.toLocaleString('en')} calls, ${s.draws.toLocaleString('en')} draws, ` +
      `${s.vertices.toLocaleString('en')} vertices, ${s.triangles.toLocaleString('en')} triangles, ` +
      `${s.stateChanges.toLocaleString('en')} state changes, ${s.textureBinds.toLocaleString('en')} texture binds`;
  }

  // ---------------------------------------------------------------- the list

  function layout() {
    rows = [];
    for (let i = 0; i < frame.n;) {
      rows.push(i);
      i = expanded.has(i) ? i + 1 : frame.end[i];
    }
    rowsBox.style.height = rows.length * kRowPx + 'px';
    render();
  }

  function render() {
    const first = Math.max(0, Math.floor(list.scrollTop / kRowPx) - kSpareRows);
    const last = Math.min(rows.length, Math.ceil((list.scrollTop + list.clientHeight) / kRowPx) + kSpareRows);
    const fragment = document.createDocumentFragment();
    for (let r = first; r < last; r++) fragment.append(row(rows[r], r));
    rowsBox.replaceChildren(fragment);
    if (selected >= 0 && document.getElementById('call-' + selected)) list.setAttribute('aria-activedescendant', 'call-' + selected);
    else list.removeAttribute('aria-activedescendant');
  }

  function row(i, r) {
    const level = frame.level[i], end = frame.end[i], source = sourceOf(i);
    const el = document.createElement('div');
    el.className = 'inspector-row';
    el.id = 'call-' + i;
    el.setAttribute('role', 'treeitem');
    el.setAttribute('aria-level', level);
    el.setAttribute('aria-selected', i === selected ? 'true' : 'false');
    if (end > i + 1) el.setAttribute('aria-expanded', expanded.has(i) ? 'true' : 'false');
    el.dataset.call = i;
    el.dataset.name = nameOf(i);
    el.dataset.source = source || '';
    el.style.top = r * kRowPx + 'px';
    el.style.paddingLeft = (level - 1) * 1.1 + 0.3 + 'em';
    const toggle = document.createElement('span');
    toggle.className = 'inspector-toggle';
    toggle.textContent = end > i + 1 ? (expanded.has(i) ? '▾' : '▸') : '';
    const name = document.createElement('span');
    name.className = 'inspector-call';
    name.textContent = callText(i);
    el.append(toggle, name);
    if (changed.has(i)) {
      el.classList.add('changed');
      const was = document.createElement('span');
      was.className = 'inspector-was';
      was.textContent = `was (${argText(nameOf(i), changed.get(i))})`;
      el.append(was);
    }
    if (added.has(i)) {
      el.classList.add('added');
      const note = document.createElement('span');
      note.className = 'inspector-was';
      note.textContent = 'new';
      el.append(note);
    }
    const about = document.createElement('span');
    about.className = 'inspector-about';
    const parts = [];
    if (frame.replayed[i]) parts.push('replayed');
    if (frame.triangles[i]) parts.push(frame.triangles[i].toLocaleString('en') + ' △');
    if (source) parts.push(source);
    about.textContent = parts.join(' · ');
    el.append(about);
    return el;
  }

  list.addEventListener('scroll', render, { passive: true });
  list.addEventListener('click', (e) => {
    const el = e.target.closest('[data-call]');
    if (!el) return;
    const i = Number(el.dataset.call);
    if (e.target.classList.contains('inspector-toggle')) toggle(i);
    select(i);
  });

  function toggle(i, open = !expanded.has(i)) {
    if (frame.end[i] === i + 1) return;
    if (open) expanded.add(i);
    else expanded.delete(i);
    layout();
  }

  // Selects node i: its ancestors open, its row in view, the picture up to
  // it with what it drew highlighted, its state, and its line in the source panel.
  function select(i, { quiet = false, drawn = false } = {}) {
    if (!frame || i < 0 || i >= frame.n) return;
    selected = i;
    let opened = false;
    for (let p = frame.parent[i]; p >= 0; p = frame.parent[p]) {
      if (!expanded.has(p)) { expanded.add(p); opened = true; }
    }
    if (opened) layout();
    const r = rows.indexOf(i);
    if (r * kRowPx < list.scrollTop) list.scrollTop = r * kRowPx;
    else if ((r + 1) * kRowPx > list.scrollTop + list.clientHeight) list.scrollTop = (r + 1) * kRowPx - list.clientHeight;
    render();
    if (!drawn) highlight([i], i);
    showState(frame.state[i]);
    if (!quiet && sourceOf(i)) openSource(sourceOf(i));
  }

  function highlight(which, upto) {
    Module._web_inspect_highlight(-1);
    for (const h of which) Module._web_inspect_highlight(h);
    Module._web_inspect_show(upto);
  }

  function openSource(source) {
    history.replaceState(null, '', '#' + source);
    window.dispatchEvent(new HashChangeEvent('hashchange'));
  }

  // Keys inside the list move the selection, as in a tree.
  function listKey(e) {
    if (selected < 0) return false;
    const r = rows.indexOf(selected);
    const page = Math.max(1, Math.floor(list.clientHeight / kRowPx) - 1);
    const end = frame.end[selected], parent = frame.parent[selected];
    switch (e.key) {
      case 'ArrowDown': select(rows[Math.min(rows.length - 1, r + 1)], { quiet: true }); break;
      case 'ArrowUp': select(rows[Math.max(0, r - 1)], { quiet: true }); break;
      case 'PageDown': select(rows[Math.min(rows.length - 1, r + page)], { quiet: true }); break;
      case 'PageUp': select(rows[Math.max(0, r - page)], { quiet: true }); break;
      case 'Home': select(rows[0], { quiet: true }); break;
      case 'End': select(rows[rows.length - 1], { quiet: true }); break;
      case 'ArrowRight':
        if (end > selected + 1 && !expanded.has(selected)) toggle(selected, true);
        else if (end > selected + 1) select(selected + 1, { quiet: true });
        break;
      case 'ArrowLeft':
        if (expanded.has(selected)) toggle(selected, false);
        else if (parent >= 0) select(parent, { quiet: true });
        break;
      case 'Enter': toggle(selected); if (sourceOf(selected)) openSource(sourceOf(selected)); break;
      default: return false;
    }
    return true;
  }

  // ---------------------------------------------------------------- state

  const fixed = (v) => (Math.abs(v) < 5e-7 ? '0' : String(+v.toFixed(3)));
  function matrixTable(title, m) {
    const table = document.createElement('table');
    table.className = 'inspector-matrix';
    table.createCaption().textContent = title;
    for (let r = 0; r < 4; r++) {
      const tr = table.insertRow();
      for (let c = 0; c < 4; c++) tr.insertCell().textContent = fixed(m[c * 4 + r]);
    }
    return table;
  }
  function swatch(rgba) {
    const s = document.createElement('span');
    s.className = 'inspector-swatch';
    const [r, g, b] = rgba.map((v) => Math.round(Math.min(1, Math.max(0, v)) * 255));
    s.style.backgroundColor = `rgb(${r}, ${g}, ${b})`;
    const label = document.createElement('span');
    label.textContent = ' ' + rgba.map(fixed).join(' ');
    const both = document.createElement('span');
    both.append(s, label);
    return both;
  }
  function line(term, ...content) {
    const dt = document.createElement('dt');
    dt.textContent = term;
    const dd = document.createElement('dd');
    dd.append(...content);
    return [dt, dd];
  }
  function thumbnail(texture) {
    const at = Module._web_inspect_thumbnail(texture);
    if (!at) return document.createTextNode('(no picture kept)');
    const heap = Module.HEAPU8;
    const width = heap[at] | heap[at + 1] << 8 | heap[at + 2] << 16;
    const height = heap[at + 4] | heap[at + 5] << 8 | heap[at + 6] << 16;
    const thumb = document.createElement('canvas');
    thumb.width = width;
    thumb.height = height;
    thumb.className = 'inspector-thumbnail';
    thumb.setAttribute('role', 'img');
    thumb.setAttribute('aria-label', `the bound texture, ${width} by ${height} texels shown`);
    const image = new ImageData(width, height);
    for (let y = 0; y < height; y++) {  // rows come bottom first
      const from = at + 8 + (height - 1 - y) * width * 4;
      image.data.set(heap.subarray(from, from + width * 4), y * width * 4);
    }
    thumb.getContext('2d').putImageData(image, 0, 0);
    return thumb;
  }

  function showState(k) {
    const s = frame.states[k];
    stateBox.dataset.modelview = s.modelview.join(' ');
    stateBox.dataset.projection = s.projection.join(' ');
    const matrices = document.createElement('div');
    matrices.className = 'inspector-matrices';
    matrices.append(matrixTable('Model-view', s.modelview), matrixTable('Projection', s.projection));
    const dl = document.createElement('dl');
    dl.append(...line('Enabled', s.enabled.join(', ') || 'nothing'));
    dl.append(...line('Texture', s.texture ? `${s.texture} ` : 'none', s.deviceTexture ? thumbnail(s.deviceTexture) : ''));
    dl.append(...line('Colour', swatch(s.color)));
    const front = s.material[0];
    for (const part of ['ambient', 'diffuse', 'specular', 'emission']) dl.append(...line('Material ' + part, swatch(front[part])));
    dl.append(...line('Shininess', fixed(front.shininess)));
    for (const l of s.lights) {
      const where = l.position[3] === 0 ? 'direction ' + l.position.slice(0, 3).map(fixed).join(' ')
        : 'position ' + l.position.slice(0, 3).map((v) => fixed(v / l.position[3])).join(' ');
      dl.append(...line(`GL_LIGHT${l.light}`, where + ' (eye space)'));
      for (const part of ['ambient', 'diffuse', 'specular']) dl.append(...line(`  ${part}`, swatch(l[part])));
    }
    stateBody.replaceChildren(matrices, dl);
  }

  // ---------------------------------------------------------------- the picture

  // A click on the frozen picture selects the last call that wrote the pixel.
  function pick(e) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((e.clientY - box.top) * canvas.height / box.height);
    const i = Module._web_inspect_pick(x, y);
    if (i >= 0) select(i);
    else if (selected >= 0) highlight([selected], selected);
  }

  // ---------------------------------------------------------------- the source panel

  // A line that drew in this frame carries a mark; the mark highlights all it drew.
  function markShownLines() {
    const code = document.querySelector('.source-code code');
    const file = document.getElementById('source') && document.getElementById('source').dataset.shown;
    if (!code || !file) return;
    for (const old of code.querySelectorAll('.draw-mark')) old.remove();
    if (!api.open) return;
    for (const [source, which] of drawsOfLine) {
      const at = source.lastIndexOf(':');
      if (source.slice(0, at) !== file) continue;
      const lineEl = document.getElementById(source);
      if (!lineEl) continue;
      const mark = document.createElement('button');
      mark.type = 'button';
      mark.className = 'draw-mark';
      mark.dataset.drew = source;
      mark.textContent = '●';
      mark.setAttribute('aria-label', `Highlight what line ${source.slice(at + 1)} drew`);
      mark.addEventListener('click', () => {
        select(which[which.length - 1], { quiet: true });
        highlight(which, frame.n - 1);
      });
      lineEl.querySelector('.line-number').after(mark);
    }
  }
  document.addEventListener('sourceshown', markShownLines);

  // ---------------------------------------------------------------- compare, save, close

  // Calls are matched by name and line, the nth such call of one frame
  // with the nth of the other.
  function byLine(f) {
    const groups = new Map();
    for (let i = 0; i < f.n; i++) {
      const key = nameOf(i, f) + '@' + sourceOf(i, f);
      let group = groups.get(key);
      if (!group) groups.set(key, group = []);
      group.push(i);
    }
    return groups;
  }

  const sameArgs = (a, b) => a.length === b.length && a.every((v, k) => v === b[k]);

  function compare() {
    if (!previous || !frame) return [];
    const before = byLine(previous);
    const after = byLine(frame);
    const changes = [];
    changed = new Map();
    added = new Set();
    const change = (name, source, was, now) =>
      ({ name, source, before: was && Array.from(was), after: now && Array.from(now) });
    for (const [key, now] of after) {
      const was = before.get(key) || [];
      now.forEach((i, k) => {
        if (k >= was.length) {
          changes.push(change(nameOf(i), sourceOf(i), null, argsOf(i)));
          added.add(i);
        } else if (!sameArgs(argsOf(was[k], previous), argsOf(i))) {
          changes.push(change(nameOf(i), sourceOf(i), argsOf(was[k], previous), argsOf(i)));
          changed.set(i, argsOf(was[k], previous));
        }
      });
      for (const i of was.slice(now.length)) changes.push(change(nameOf(i, previous), sourceOf(i, previous), argsOf(i, previous), null));
    }
    for (const [key, was] of before) {
      if (after.has(key)) continue;
      for (const i of was) changes.push(change(nameOf(i, previous), sourceOf(i, previous), argsOf(i, previous), null));
    }
    api.changes = changes;
    showChanges(changes);
    render();
    return changes;
  }

  const kChangesShown = 200;
  function showChanges(changes) {
    const ul = changesBox.querySelector('ul');
    ul.replaceChildren();
    const entries = [...changed.keys(), ...added].sort((a, b) => a - b);
    for (const i of entries.slice(0, kChangesShown)) {
      const li = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'inspector-link';
      button.textContent = `${sourceOf(i) || 'no line'}: ${callText(i)}` +
        (changed.has(i) ? `, was (${argText(nameOf(i), changed.get(i))})` : ', new');
      button.addEventListener('click', () => select(i));
      li.append(button);
      ul.append(li);
    }
    const gone = changes.filter((c) => c.after === null);
    for (const c of gone.slice(0, kChangesShown)) {
      ul.append(Object.assign(document.createElement('li'), { textContent: `${c.source || 'no line'}: ${c.name}(${argText(c.name, c.before)}), gone` }));
    }
    if (entries.length + gone.length > 2 * kChangesShown) ul.append(Object.assign(document.createElement('li'), { textContent: 'and more' }));
    if (!changes.length) ul.append(Object.assign(document.createElement('li'), { textContent: 'Nothing changed.' }));
    changesBox.hidden = false;
  }

  function save() {
    if (!frame) return;
    const blob = new Blob([JSON.stringify(api.capture)], { type: 'application/json' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = (document.body.dataset.program || 'scene') + '-frame.json';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  function close() {
    if (!api.open) return;
    api.open = false;
    panel.hidden = true;
    control.hidden = false;
    markShownLines();
    Module._web_inspect_resume();
    control.focus({ preventScroll: true });
  }

  control.addEventListener('click', inspect);
  compareButton.addEventListener('click', compare);
  panel.querySelector('[data-action=save]').addEventListener('click', save);
  panel.querySelector('[data-action=close]').addEventListener('click', close);

  // While it is open the keys and the picture are the inspector's: caught
  // before the program's own listeners, which would queue them for later.
  const heldHere = new Set();  // pressed while open: their release is the inspector's too
  function keys(e) {
    if (!api.open && !(e.type === 'keyup' && heldHere.has(e.code))) return;
    e.stopImmediatePropagation();
    if (e.type === 'keyup') heldHere.delete(e.code);
    if (e.type === 'keydown') heldHere.add(e.code);
    if (e.type !== 'keydown') return;
    if (e.key === 'Escape') {
      e.preventDefault();
      close();
    } else if (list.contains(document.activeElement) && listKey(e)) {
      e.preventDefault();
    }
  }
  for (const type of ['keydown', 'keypress', 'keyup']) window.addEventListener(type, keys, true);
  function pointer(e) {
    if (!api.open || e.target !== canvas) return;
    e.stopImmediatePropagation();
    if (e.type === 'click') pick(e);
  }
  for (const type of ['mousedown', 'mouseup', 'mousemove', 'click', 'touchstart', 'touchmove', 'touchend',
    'touchcancel', 'wheel']) window.addEventListener(type, pointer, true);
})();
