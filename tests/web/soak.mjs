// One soak run: a program driven with random input for a while, on the
// desktop or in its page, and its one line (soak_report.mjs). scripts/soak.sh
// builds what it needs and calls this.
//
//   node soak.mjs desktop PROGRAM SECONDS KEY_TABLE SANITIZED_BUILD_DIR
//   node soak.mjs page PROGRAM SECONDS KEY_TABLE SITE_DIR
//
// SOAK_SEED repeats a run's input; the seed is printed with the line.
import fs from 'node:fs';
import path from 'node:path';
import { random, readKeyTable } from './soak_input.mjs';
import { report } from './soak_report.mjs';
import { soakDesktop } from './soak_desktop.mjs';
import { soakPage } from './soak_page.mjs';

const [side, program, secondsArg, keyTable, folder] = process.argv.slice(2);
const seconds = Number(secondsArg);
if (!['desktop', 'page'].includes(side) || !program || !(seconds > 0) || !keyTable || !folder) {
  console.error('usage: node soak.mjs desktop|page PROGRAM SECONDS KEY_TABLE FOLDER');
  process.exit(2);
}
const seed = Number(process.env.SOAK_SEED) || Math.floor(Math.random() * 0xffffffff) + 1;
const table = readKeyTable(fs.readFileSync(keyTable, 'utf8'));
const soak = side === 'desktop' ? soakDesktop : soakPage;
const run = await soak({ program, folder: path.resolve(folder), site: path.resolve(folder), table, seconds,
  rng: random(seed) });
const { line, failed } = report({ program, side, seconds, ...run });
console.log(`${line} [seed ${seed}]`);
process.exit(failed ? 1 : 0);
