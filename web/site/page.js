// One scene's page: runs the program on the canvas and shows its keys and
// its text output. With ?bare only the canvas shows, at the top-left corner.
(function () {
  const program = document.body.dataset.program;
  const params = new URLSearchParams(location.search);
  if (params.has('bare')) document.body.classList.add('bare');
  const output = document.getElementById('output');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const problem = document.getElementById('problem');

  // What went wrong, in words on the page; each problem once.
  function report(text) {
    if (problem.textContent.includes(text)) return;
    problem.textContent += (problem.textContent ? ' ' : '') + text;
    problem.hidden = false;
  }

  // The program does not start without its code or its data.
  function cannotStart(what) {
    report(what + ' The program cannot start without it.');
    status.textContent = 'Not started.';
  }

  // Read by the browser tests: the program's output, its exit, and when its first picture is up.
  window.scene = { program, output: '', exitStatus: null, running: false, busy: false };

  // Byte by byte, so output without a line end shows as soon as it is flushed.
  function write(code) {
    if (code === null || code === 0) return;
    const text = String.fromCharCode(code);
    window.scene.output += text;
    output.textContent += text;
  }

  // The touch screen's hint sits with the keys, where a finger needs it.
  const kRunning = 'Running: the keys reach the program from the start, no click needed.';
  window.Module = {
    canvas,
    arguments: [],
    // argv[0], which a program may show as its window title: the page's own path.
    thisProgram: location.pathname,
    // Output devices of our own before the runtime makes its terminal ones.
    preRun: [() => Module.FS.init(null, write, write)],
    // The code fetched here, so that a missing or broken file is said on the
    // page; the runtime waits for it and never starts without it.
    instantiateWasm(imports, receive) {
      const file = program + '.wasm';
      fetch(file)
        .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error('HTTP ' + r.status))))
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then(({ instance, module }) => receive(instance, module),
          (error) => cannotStart(`Its code, ${file}, could not be loaded (${error.message}).`));
      return {};
    },
    showWindowTitle(title) { document.getElementById('window-title').textContent = 'Window: ' + title; },
    onRuntimeInitialized() {
      window.scene.running = true;
      status.textContent = kRunning;
      describeContext();
    },
    // True while the program handles input: for the gymnast, while a movement plays.
    handlingInput(busy) { window.scene.busy = busy; },
    // A program that looks with the mouse holds the pointer after a click.
    pointerLocked(locked) {
      window.scene.pointerLocked = !!locked;
      if (window.scene.running) {
        status.textContent = locked
          ? 'The picture has the mouse. Esc gives it back (a second Esc ends the program).'
          : kRunning;
      }
    },
    onExit: ended,
    // Every end of the program passes here, also an exit() inside a frame,
    // which the runtime leaves unfinished while the main loop holds it alive:
    // the loop stops, so nothing more is drawn, and the page reports the end.
    quit(code, toThrow) {
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      ended(code);
      throw toThrow;
    },
  };

  function ended(code) {
    if (window.scene.exitStatus !== null) return;
    window.scene.exitStatus = code;
    window.scene.running = false;
    status.textContent = 'The program ended with status ' + code + '.';
    if (!describeContext()) report('This browser gives no WebGL, which every scene draws through.');
  }

  // What the page really has underneath the program's OpenGL; false when nothing.
  function describeContext() {
    const probe = document.createElement('canvas').getContext('webgl');
    if (!probe) {
      document.getElementById('context').textContent = 'no WebGL in this browser';
      return false;
    }
    const info = probe.getExtension('WEBGL_debug_renderer_info');
    const lines = [
      'version: ' + probe.getParameter(probe.VERSION),
      'shading language: ' + probe.getParameter(probe.SHADING_LANGUAGE_VERSION),
      'renderer: ' + (info ? probe.getParameter(info.UNMASKED_RENDERER_WEBGL) : probe.getParameter(probe.RENDERER)),
      'WebGL 1.0 is OpenGL ES 2.0 for the web: not desktop OpenGL 2.0, and it has no fixed-function pipeline;',
      'these programs draw through this site\'s own OpenGL 1.1 layer over it.',
    ];
    document.getElementById('context').textContent = lines.join('\n');
    return true;
  }

  // A file the page needs, as JSON, or a rejection that says why.
  const json = (file) => fetch(file).then((r) => (r.ok ? r.json() : Promise.reject(new Error('HTTP ' + r.status))));

  json('../scenes.json').then((scenes) => {
    const scene = scenes.find((s) => s.name === program);
    if (!scene) {
      report(`The list of scenes has no ${program}: its keys are not shown.`);
      return;
    }
    document.getElementById('title').textContent = scene.title;
    document.title = scene.title;
    document.getElementById('about').textContent = scene.about;
    canvas.setAttribute('aria-label', scene.title + ': ' + scene.about);
    const table = document.getElementById('keys');
    for (const [keys, what] of scene.keys) {
      const row = table.insertRow();
      row.insertCell().append(...keyButtons(keys));
      row.insertCell().textContent = what;
    }
    if (!scene.keys.length) {
      table.insertRow().insertCell().textContent = 'none';
      document.getElementById('touch-hint').hidden = true;
    }
    // The mouse's and the fingers' own tables, for the programs that read them.
    for (const kind of ['mouse', 'touch']) {
      if (!scene[kind]) continue;
      document.getElementById(kind + '-heading').hidden = false;
      const rows = document.getElementById(kind);
      for (const [what, does] of scene[kind]) {
        const row = rows.insertRow();
        row.insertCell().textContent = what;
        row.insertCell().textContent = does;
      }
    }
    if (scene.note) document.getElementById('note').textContent = scene.note;
  }, (error) => report(`The list of scenes could not be loaded (${error.message}): the keys are not shown.`));

  // A key table row's keys, each a button: "d / D", "X x, Y y, Z z" and
  // "r or R" name a key a character; words run together name one key
  // ("Page Down" is PageDown, as the keyboard names it). Each group between
  // commas stays on one line, and a narrow column breaks after its comma.
  function keyButtons(text) {
    const groups = [];
    let nodes = [];
    let words = [];
    const key = (label, name) => {
      if (nodes.length && typeof nodes[nodes.length - 1] !== 'string') nodes.push(' ');
      nodes.push(keyButton(label, name));
    };
    const endWords = () => {
      if (words.length) key(words.join(' '), words.join(''));
      words = [];
    };
    const endGroup = (comma) => {
      const group = document.createElement('span');
      group.className = 'key-group';
      group.append(...nodes);
      if (comma) group.append(',');
      groups.push(group);
      nodes = [];
    };
    for (const token of text.split(' ')) {
      const comma = token.length > 1 && token.endsWith(',');
      const word = comma ? token.slice(0, -1) : token;
      if (word === '/' || word === 'or') {
        endWords();
        nodes.push(' ' + word + ' ');
      } else if (word.length === 1) {
        endWords();
        key(word, word);
      } else {
        words.push(word);
      }
      if (comma) {
        endWords();
        endGroup(true);
        groups.push(' ');
      }
    }
    endWords();
    endGroup(false);
    return groups;
  }

  // Held down while pressed, so held keys act while held; repeated after a
  // while as the desktop's keyboard repeats (X's default: after 660 ms, 25 a second).
  const kRepeatDelayMs = 660;
  const kRepeatEveryMs = 40;
  const sendKey = (name, down, repeat) => {
    if (window.scene.running) Module.ccall('web_key', null, ['string', 'number', 'number'], [name, down, repeat]);
  };

  function keyButton(label, name) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'key';
    button.textContent = label;
    button.dataset.key = name;
    button.setAttribute('aria-label', label + ' key');
    let held = false, timer = 0;
    const press = () => {
      if (held) return;
      held = true;
      sendKey(name, 1, 0);
      timer = setTimeout(function again() {
        sendKey(name, 1, 1);
        timer = setTimeout(again, kRepeatEveryMs);
      }, kRepeatDelayMs);
    };
    const release = () => {
      if (!held) return;
      held = false;
      clearTimeout(timer);
      sendKey(name, 0, 0);
    };
    button.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      e.preventDefault();  // the focus stays where it was
      press();
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave', 'blur']) button.addEventListener(type, release);
    button.addEventListener('contextmenu', (e) => e.preventDefault());  // a long press holds the key
    return button;
  }

  // Enter and Space on a focused key button press its key, on any other
  // control they press it as usual, and Tab moves the focus: caught before
  // the program's own listeners, which would take them.
  function pageKeys(e) {
    if (e.key === 'Tab') {
      e.stopImmediatePropagation();
      return;
    }
    const control = e.target.closest && e.target.closest('button, a[href]');
    if (!control || (e.key !== 'Enter' && e.key !== ' ')) return;
    e.stopImmediatePropagation();
    const button = control.closest('button[data-key]');
    if (!button) return;
    e.preventDefault();
    if (e.type === 'keydown') sendKey(button.dataset.key, 1, e.repeat ? 1 : 0);
    if (e.type === 'keyup') sendKey(button.dataset.key, 0, 0);
  }
  for (const type of ['keydown', 'keypress', 'keyup']) window.addEventListener(type, pageKeys, true);

  canvas.addEventListener('click', () => canvas.focus());
  // The right button belongs to the program (a menu), not to the browser.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  function start() {
    const script = document.createElement('script');
    script.src = program + '.js';
    script.addEventListener('error', () => cannotStart(`Its script, ${program}.js, could not be loaded.`));
    document.body.appendChild(script);
  }

  // A program with data gets it whole before it starts: the runtime's own
  // download throws on a missing file and hands on a short one as it is.
  const data = document.body.dataset.package;
  if (!data) {
    start();
  } else {
    const size = Number(document.body.dataset.packageSize);
    fetch(data)
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error('HTTP ' + r.status))))
      .then((bytes) => {
        if (bytes.byteLength !== size) {
          cannotStart(`Its data, ${data}, arrived cut short (${bytes.byteLength} of ${size} bytes).`);
          return;
        }
        Module.getPreloadedPackage = () => bytes;
        start();
      }, (error) => cannotStart(`Its data, ${data}, could not be loaded (${error.message}).`));
  }
})();
