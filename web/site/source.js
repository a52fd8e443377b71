// A scene's page: the program's own sources beside its canvas, as the build
// copied them (sources.json names them). #file:line opens a file at a line.
// With ?bare nothing is added, so the canvas stays alone at the top-left.
(function () {
  if (new URLSearchParams(location.search).has('bare')) return;
  const canvas = document.getElementById('canvas');

  // The canvas (with what a program puts under it) and the panel share a row
  // where both fit, else the panel wraps below.
  const stage = document.createElement('div');
  stage.className = 'stage';
  const view = document.createElement('div');
  view.className = 'stage-view';
  canvas.before(stage);
  const panel = document.createElement('section');
  panel.className = 'source';
  panel.id = 'source';
  panel.setAttribute('aria-labelledby', 'source-heading');
  // The port's GLUT leaves the scrolling keys to the page while the focus is in here.
  panel.dataset.keepsKeys = '';
  panel.innerHTML = '<h2 id="source-heading">Source</h2>' +
    '<p>The files this page\'s program was built from. A line number links to its line.</p>' +
    '<nav aria-label="Source files"><ul class="source-files"></ul></nav>' +
    '<p class="source-note" role="status"></p>' +
    '<div class="source-code" tabindex="0" role="region"><pre class="hljs"><code></code></pre></div>';
  stage.append(view, panel);
  view.append(canvas);
  // The keys stay under the picture, within a thumb's reach on a phone; the
  // column is as wide as the picture, however long the keys' texts.
  for (const id of ['keys-head', 'keys', 'mouse-heading', 'mouse', 'touch-heading', 'touch', 'note'])
    view.append(document.getElementById(id));
  const fit = () => { view.style.maxWidth = `min(100%, ${canvas.width}px)`; };
  new MutationObserver(fit).observe(canvas, { attributes: true, attributeFilter: ['width'] });
  fit();
  const list = panel.querySelector('.source-files');
  const box = panel.querySelector('.source-code');
  const code = panel.querySelector('code');
  const note = panel.querySelector('.source-note');

  const texts = new Map();
  let files = [];
  let shown = null;

  const escape = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

  // Highlighted markup cut at its line ends; a span open across a line end
  // (a block comment) is closed there and opened again on the next line.
  function lines(html) {
    const out = [];
    const open = [];
    let line = '';
    for (const part of html.split(/(<span[^>]*>|<\/span>|\n)/)) {
      if (part === '\n') {
        out.push(line + '</span>'.repeat(open.length));
        line = open.join('');
      } else {
        if (part.startsWith('<span')) open.push(part);
        else if (part === '</span>') open.pop();
        line += part;
      }
    }
    if (line !== open.join('')) out.push(line + '</span>'.repeat(open.length));
    return out;
  }

  function render(name, text) {
    const html = window.hljs ? hljs.highlight(text, { language: 'cpp', ignoreIllegals: true }).value : escape(text);
    const anchor = escape(name);
    code.innerHTML = lines(html).map((l, i) =>
      `<span class="line" id="${anchor}:${i + 1}"><a class="line-number" tabindex="-1" href="#${anchor}:${i + 1}">${i + 1}</a>${l}</span>`).join('');
    box.setAttribute('aria-label', name + ', source code');
    for (const link of list.querySelectorAll('a')) {
      if (link.dataset.file === name) link.setAttribute('aria-current', 'true');
      else link.removeAttribute('aria-current');
    }
    shown = name;
  }

  async function text(name) {
    if (!texts.has(name)) {
      let content;
      try {
        const response = await fetch('source/' + name);
        content = response.ok ? await response.text() : `(${name} could not be read: HTTP ${response.status})\n`;
      } catch (error) {
        content = `(${name} could not be read: ${error.message})\n`;
      }
      texts.set(name, content);
    }
    return texts.get(name);
  }

  // No file name comes near this; a longer hash is not a link to a line.
  const kLongestHash = 300;
  const shorten = (s) => (s.length > 60 ? s.slice(0, 60) + '…' : s);

  // #name or #name:line, split without a regular expression, which a long
  // hash of colons and digits would keep busy.
  function target() {
    const raw = location.hash.slice(1);
    if (raw.length > kLongestHash) return { wanted: '', problem: `The link's target is too long (${raw.length} characters).` };
    let hash = raw;
    try { hash = decodeURIComponent(raw); } catch { /* not percent-encoded text: taken as it is */ }
    const colon = hash.lastIndexOf(':');
    if (colon >= 0 && /^-?\d+$/.test(hash.slice(colon + 1))) return { wanted: hash.slice(0, colon), number: Number(hash.slice(colon + 1)) };
    return { wanted: hash };
  }

  // #name or #name:line; anything else shows the first file, and says why.
  async function follow() {
    const { wanted, number, problem } = target();
    const name = files.includes(wanted) ? wanted : files[0];
    if (!name) return;
    let why = problem || '';
    if (!why && wanted && name !== wanted) why = `This program has no file ${shorten(wanted)}.`;
    const content = await text(name);
    if (name !== shown) render(name, content);
    for (const old of code.querySelectorAll('.marked')) old.classList.remove('marked');
    const line = number !== undefined && name === wanted && document.getElementById(`${name}:${number}`);
    if (line) {
      line.classList.add('marked');
      // To the middle of the code and of the window, where the page's filling in above it cannot push it out.
      line.scrollIntoView({ block: 'center' });
    } else {
      if (number !== undefined && name === wanted) why = `${name} has no line ${number}: it has ${code.children.length}.`;
      if (why || wanted === name) box.scrollTop = 0;
    }
    note.textContent = why && `${why} Showing ${name} from its top.`;
    panel.dataset.shown = name;  // for the browser tests: the file is up
    document.dispatchEvent(new CustomEvent('sourceshown', { detail: name }));  // the inspector marks its lines
  }

  fetch('sources.json').then((r) => (r.ok ? r.json() : Promise.reject(new Error('HTTP ' + r.status)))).then((manifest) => {
    files = manifest.files;
    for (const name of files) {
      const link = document.createElement('a');
      link.href = '#' + name;
      link.dataset.file = name;
      link.textContent = name;
      list.appendChild(document.createElement('li')).appendChild(link);
    }
    window.addEventListener('hashchange', follow);
    return follow();
  }).catch((error) => { note.textContent = `The list of this program's sources could not be loaded (${error.message}).`; });
})();
