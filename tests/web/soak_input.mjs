// The soak's user: a program's keys, read from its own key table, and random
// input at a person's fast pace, the same for the desktop and the page.

// A key table's rows, SCENES_SECTION("...") and SCENES_KEY("keys", "what").
const kSection = /^SCENES_SECTION\("(.*)"\)$/;
const kKey = /^SCENES_KEY\("(.*)", "(.*)"\)$/;
const kQuit = 'Esc';
const kButtons = { left: 1, middle: 2, right: 3 };

// What the soak may press: every key of the table but Esc, and the menu,
// its entries in order, the one that quits marked; and whether Esc quits.
export function readKeyTable(text) {
  const keys = [];
  let menu = null, quits = false;
  let mouse = false;
  for (const line of text.split('\n')) {
    const section = kSection.exec(line);
    if (section) {
      mouse = section[1].startsWith('Mouse');
      continue;
    }
    const row = kKey.exec(line);
    if (!row) continue;
    const [, names, what] = row;
    if (mouse) {
      const button = /^(left|middle|right) mouse button$/.exec(names);
      const entries = /^a menu: (.*)$/.exec(what);
      if (button && entries) menu = { button: kButtons[button[1]], entries: menuEntries(entries[1]) };
      continue;
    }
    for (const key of keyNames(names)) {
      if (key === kQuit) quits = true;
      else if (!keys.includes(key)) keys.push(key);
    }
  }
  return { keys, menu, quits };
}

// "8 / 2", "X x, Y y, Z z", "r or R", "Page Down", ",": the keys a row names.
export function keyNames(column) {
  if (column.length === 1) return [column];
  return column.replace(/Page (Up|Down)/g, 'Page$1').replace(/ \/ |, | or /g, ' ').split(' ').filter(Boolean);
}

// "Animacao (the full routine), ..., Sair (quit)": each entry's label, and
// whether it quits. Commas inside the brackets belong to the description.
function menuEntries(list) {
  return list.split(/, (?![^(]*\))/).map((entry) => {
    const m = /^(.*?) \((.*)\)$/.exec(entry);
    return m ? { label: m[1], quits: m[2] === 'quit' } : { label: entry, quits: false };
  });
}

// A small seeded generator, so a run can be repeated (SOAK_SEED).
export function random(seed) {
  let s = seed >>> 0 || 1;
  const next = () => {
    s ^= s << 13; s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5; s >>>= 0;
    return s / 0x100000000;
  };
  return {
    next,
    between: (lo, hi) => lo + (hi - lo) * next(),
    pick: (list) => list[Math.floor(next() * list.length)],
  };
}

// A person's fast pace: a few things a second, a key tapped or held, several
// at once, the pointer moved, dragged or clicked, a menu entry chosen.
const kPauseMs = [40, 250];
const kTapMs = [30, 150];
const kHoldMs = [300, 2000];
const kBurstGapMs = [20, 120];
const kDragSteps = [3, 10];
// The first tour of the keys: each held this long, all within the warm-up.
const kTourHoldMs = 400;
const kTourMs = 4000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Drives `user` ({ keyDown, keyUp, move, click, menu, expose?, alive }; menu
// answers how many events it sent) until
// `untilMs` (Date.now()), and resolves to the events sent. Keys still held at
// the end are released; a held key's release is its own event.
export async function drive(user, table, width, height, untilMs, rng) {
  let events = 0;
  const held = new Map();  // key -> when to release it
  const point = () => [Math.floor(rng.between(0, width)), Math.floor(rng.between(0, height))];
  const press = async (key, holdMs) => {
    if (held.has(key)) return;
    await user.keyDown(key);
    events++;
    held.set(key, Date.now() + holdMs);
  };
  const releaseDue = async (all = false) => {
    for (const [key, at] of [...held]) {
      if (!all && at > Date.now()) continue;
      held.delete(key);
      await user.keyUp(key);
      events++;
    }
  };
  const kinds = [];
  const add = (weight, act) => { for (let i = 0; i < weight; i++) kinds.push(act); };
  if (table.keys.length) {
    add(6, () => press(rng.pick(table.keys), rng.between(...kTapMs)));
    add(2, () => press(rng.pick(table.keys), rng.between(...kHoldMs)));
    // Movements started while others play: keys close together.
    add(1, async () => {
      const n = 2 + Math.floor(rng.next() * 2);
      for (let i = 0; i < n; i++) {
        await press(rng.pick(table.keys), rng.between(...kTapMs));
        await sleep(rng.between(...kBurstGapMs));
      }
    });
  }
  add(2, async () => { await user.move(...point()); events++; });
  add(1, async () => {
    const steps = Math.floor(rng.between(...kDragSteps));
    for (let i = 0; i < steps; i++) { await user.move(...point()); events++; }
  });
  // Clicks with the buttons that have no menu.
  const buttons = [1, 2, 3].filter((b) => !table.menu || b !== table.menu.button);
  add(1, async () => { await user.click(rng.pick(buttons), ...point()); events++; });
  if (table.menu) {
    const choices = table.menu.entries.map((e, i) => (e.quits ? -1 : i)).filter((i) => i >= 0);
    add(1, async () => { events += await user.menu(table.menu, rng.pick(choices), ...point()); });
  }
  // The desktop's window uncovered: a program that draws only when asked draws.
  if (user.expose) add(1, async () => { await user.expose(); events++; });

  // First each key once, held for a moment: the caches every state fills
  // (the driver's shaders for each way of drawing, the castle's for each
  // part of its world) are full before the warm-up ends.
  const tourHoldMs = Math.min(kTourHoldMs, kTourMs / Math.max(1, table.keys.length));
  for (const key of table.keys) {
    if (Date.now() >= untilMs || !user.alive()) break;
    await press(key, tourHoldMs);
    await sleep(tourHoldMs);
    await releaseDue();
  }
  while (Date.now() < untilMs && user.alive()) {
    await rng.pick(kinds)();
    await releaseDue();
    await sleep(rng.between(...kPauseMs));
  }
  if (user.alive()) await releaseDue(true);
  return events;
}
