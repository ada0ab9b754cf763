// The game page in a real headless Chromium (Debian's), played with touch as a player would:
//   node browser_test.mjs SITE_DIR SHOTS_DIR
// Steps: the page loads with no console error; the title draws; a tap on Play reaches the map; a tap on
// level 1 and on Play starts the level; shots change the score (played on, aimed where the game's own bot
// would aim, until the level is won and the map shows again); a reload keeps the lives and the stars; a second tab
// plays without saving and says so; F12 gives a download of the picture; Esc and the exit dialog lead back to the title; the manifest reads without errors; the page starts again
// with no network. A screenshot of each step is written into SHOTS_DIR. Serves SITE_DIR on
// 127.0.0.1 only. Needs NODE_PATH to hold playwright-core (scripts/web-setup installs it).
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const [siteDir, shotsDir] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
mkdirSync(shotsDir, { recursive: true });
rmSync(join(shotsDir, 'failure.png'), { force: true });  // a failed run's picture is not this run's

let passed = 0;
let failed = 0;
const results = [];
function report(name, ok, detail = '') {
  (ok ? passed++ : failed++);
  results.push(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  console.log(results[results.length - 1]);
}
function note(text) {
  results.push('     ' + text);
  console.log(results[results.length - 1]);
}

// The page server, on a free port of 127.0.0.1.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [join(here, '..', 'serve.py'), siteDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (line) => {
      const match = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(line));
      match ? resolve({ server, url: match[0] }) : reject(new Error('no address from the server: ' + line));
    });
    server.once('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
}

// A PNG's pixels (8-bit RGB or RGBA, as Chromium writes them), for judging what a screenshot shows.
function decodePng(png) {
  let offset = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// How many distinct colours (to 4 bits a channel) the middle of the screenshot shows: a drawn scene has
// hundreds, a black or blank canvas one or two.
function coloursInMiddle(png) {
  const { width, height, channels, pixels } = decodePng(png);
  const seen = new Set();
  for (let y = Math.floor(height * 0.3); y < height * 0.7; y += 3)
    for (let x = Math.floor(width * 0.1); x < width * 0.9; x += 3) {
      const i = (y * width + x) * channels;
      seen.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
    }
  return seen.size;
}

async function probe(page) {
  return page.evaluate(() => (window.Module && Module.qvProbe ? Module.qvProbe() : null));
}

async function waitFor(page, what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await probe(page).catch(() => null);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; the page shows ${JSON.stringify(last && { scene: last.scene, state: last.state, menus: last.menus })}`);
}

function button(state, tail) {
  return state.buttons.find((b) => b.path === tail || b.path.endsWith('/' + tail));
}

async function tapButton(page, tail) {
  const state = await probe(page);
  const target = button(state, tail);
  if (!target) throw new Error(`no button ${tail} among ${state.buttons.map((b) => b.path).join(', ')}`);
  await page.touchscreen.tap(target.x, target.y);
}

// A shot where the game's own bot would aim it, so that the level is won as a player would win it.
// Taps where the game's bot aims, once it would shoot (a bubble ready, the field standing still since the
// last ask); true when it tapped.
async function shoot(page) {
  const aim = await page.evaluate(() => Module.qvBotAim());
  if (!aim || !aim.ready) return false;
  await page.touchscreen.tap(aim.x, aim.y);
  return true;
}

async function shot(page, name) {
  const png = await page.screenshot({ path: join(shotsDir, name) });
  return png;
}

const errors = [];
function watch(page, label) {
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`${label}: ${message.text()}`);
    if (process.env.QV_BROWSER_LOG) console.log(`${label} console ${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => errors.push(`${label}: ${error.message}`));
}

const { server, url } = await serve();
const profileDir = mkdtempSync(join(tmpdir(), 'quorvex-chromium-'));
let context;
try {
  context = await chromium.launchPersistentContext(profileDir, {
    executablePath: process.env.QV_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: process.getuid() !== 0,  // the sandbox cannot run as root
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  watch(page, 'first tab');

  // The page loads, the title draws.
  await page.goto(url);
  let state = await waitFor(page, 'the title', (s) => s.scene === 'menu' && s.buttons.some((b) => b.path.endsWith('/Play')));
  // From the start of the page's navigation, as the page's own clock counts it (the browser's start is not in it).
  const firstScreenMs = Math.round(await page.evaluate(() => performance.now()));
  const title = await shot(page, '01-title.png');
  const colours = coloursInMiddle(title);
  report('the title draws', colours > 40, `${colours} colours in the middle of the screen, first screen after ${firstScreenMs} ms`);
  report('the page owns the profile', state.profileOwned === true);
  // Letterboxed 9:16 at another page shape: turned to landscape, the game stands in the middle with black
  // bars at its sides; a tap on Play still lands on Play.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(700);
  const wide = decodePng(await shot(page, '01b-title-landscape.png'));
  const wideState = await probe(page);
  const play = button(wideState, 'Play');
  const barsBlack = [0.05, 0.95].every((fx) => [0.2, 0.5, 0.8].every((fy) => {
    const i = (Math.floor(wide.height * fy) * wide.width + Math.floor(wide.width * fx)) * wide.channels;
    return wide.pixels[i] + wide.pixels[i + 1] + wide.pixels[i + 2] === 0;
  }));
  report('letterboxed 9:16 in a landscape page', wide.width === 844 * 3 && barsBlack && play &&
    Math.abs(play.x - 422) < 60, `${wide.width} x ${wide.height} device pixels, Play at ${play && Math.round(play.x)}`);
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(700);
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 15000 }), page.keyboard.press('F12')]);
  const picture = join(shotsDir, 'f12-download.png');
  await download.saveAs(picture);
  report('F12 gives a download of the picture', download.suggestedFilename() === 'quorvex-screenshot.png' &&
    coloursInMiddle(readFileSync(picture)) > 40, download.suggestedFilename());

  // A tap reaches the map.
  await tapButton(page, 'Play');
  state = await waitFor(page, 'the map', (s) => s.scene === 'map' && s.map && s.map.nodes.length > 0);
  await page.waitForTimeout(500);
  await shot(page, '02-map.png');
  report('a tap on Play reaches the map', true, `${state.map.nodes.length} levels on the map`);

  // A level starts: level 1 on the map, then Play in its start menu.
  const level1 = state.map.nodes.find((n) => n.number === 1);
  await page.touchscreen.tap(level1.page.x, level1.page.y);
  state = await waitFor(page, 'the level start menu', (s) => s.buttons.some((b) => /Play$/.test(b.path) && b.path !== 'Canvas/PlayMain/Play'));
  await page.waitForTimeout(500);
  await shot(page, '03-level-start.png');
  // Play in the start menu; a house card may come first (it can be closed after 2 s).
  for (let i = 0; i < 20 && state.scene !== 'game'; i++) {
    const card = state.buttons.find((b) => /Close$/.test(b.path) && !b.path.startsWith('Canvas/MenuPlay'));
    if (card) {
      await page.waitForTimeout(2200);
      await tapButton(page, card.path);
    } else if (button(state, 'MenuPlay/Play')) {
      await tapButton(page, 'MenuPlay/Play');
    }
    await page.waitForTimeout(700);
    state = await probe(page);
  }
  state = await waitFor(page, 'the level', (s) => s.scene === 'game' && s.state);
  for (let i = 0; i < 50 && state.state !== 'Playing'; i++) {
    if (button(state, 'Close')) await tapButton(page, 'Close');  // the tutorial's card
    await page.waitForTimeout(200);
    state = await probe(page);
  }
  await shot(page, '04-level.png');
  report('a level starts', state.scene === 'game' && state.state === 'Playing', `level ${state.level}, state ${state.state}`);

  // Shots change the score; the level is played on to its end.
  const scoreBefore = state.score;
  let shots = 0;
  let scoreChangedAfter = 0;
  const end = Date.now() + 120000;
  while (Date.now() < end && state.scene === 'game' && ['Playing', 'WaitAfterClose', 'WaitForTarget2'].includes(state.state)) {
    if (state.launcher && state.launcher.catapult && await shoot(page)) {
      shots++;
      await page.waitForTimeout(300);
    } else {
      await page.waitForTimeout(150);
    }
    state = await probe(page);
    if (!scoreChangedAfter && state.score !== scoreBefore) {
      scoreChangedAfter = shots;
      await shot(page, '05-shot.png');
    }
  }
  report('a shot changes the score', scoreChangedAfter > 0, `score ${scoreBefore} -> ${state.score} after ${scoreChangedAfter} shot(s)`);
  // The level's end: the result screen, then back to the map.
  state = await waitFor(page, 'the level to end', (s) => s.scene !== 'game' || ['Win', 'GameOver'].includes(s.state) || s.menus.length > 0, 60);
  await page.waitForTimeout(3000);
  await shot(page, '06-level-end.png');
  state = await probe(page);
  report('the level is won', state.state === 'Win' || (state.scene === 'game' && state.menus.some((m) => /Win/.test(m))),
    `state ${state.state}, menus ${state.menus.join(', ')}, ${shots} shots`);
  for (let i = 0; i < 20 && state.scene === 'game'; i++) {
    // Closing what the level shows at its end, then the way to the map (the result screen's Next; never a
    // paid continue).
    const next = state.buttons.find((b) => /Close$/.test(b.path)) ||
      state.buttons.find((b) => !b.path.startsWith('HUD/') && /(Next|Home|Levels|Map)$/.test(b.path));
    note(`at the level's end: ${state.buttons.map((b) => b.path).join(', ')}; ${next ? `tapping ${next.path}` : 'nothing to tap yet'}`);
    if (next) {
      await page.waitForTimeout(1000);
      await tapButton(page, next.path);
    }
    await page.waitForTimeout(700);
    state = await probe(page);
  }
  state = await waitFor(page, 'the map after the level', (s) => s.scene === 'map' && s.profile, 30);
  await page.waitForTimeout(1500);  // the profile goes back to the browser's storage
  const kept = { lives: state.profile.lives, gems: state.profile.gems, stars: state.map.nodes.map((n) => n.stars) };
  await shot(page, '07-map-after-level.png');

  // A reload keeps the lives and the stars.
  await page.reload();
  state = await waitFor(page, 'the title after the reload', (s) => s.scene === 'menu' && s.buttons.some((b) => b.path.endsWith('/Play')));
  note(`the title after a reload (files and compiled code in the browser's caches) came after ${Math.round(await page.evaluate(() => performance.now()))} ms`);
  // A page has no way out: Esc and Yes in the exit dialog lead back to the title, and the game goes on.
  await page.keyboard.press('Escape');
  state = await waitFor(page, 'the exit dialog', (s) => s.menus.includes('ExitGame'));
  await page.waitForTimeout(500);
  await tapButton(page, 'ExitGame/Yes');
  await page.waitForTimeout(1000);
  const leftAt = (await probe(page)).frame;
  await page.waitForTimeout(500);
  state = await probe(page);
  await shot(page, '08-exit-back-to-title.png');
  report('the exit dialog goes back to the title', state.scene === 'menu' && !state.menus.includes('ExitGame') && state.frame > leftAt,
    `scene ${state.scene}, menus ${state.menus.join(', ')}`);
  await tapButton(page, 'Play');
  state = await waitFor(page, 'the map after the reload', (s) => s.scene === 'map' && s.profile);
  await page.waitForTimeout(500);
  await shot(page, '09-map-after-reload.png');
  const after = { lives: state.profile.lives, gems: state.profile.gems, stars: state.map.nodes.map((n) => n.stars) };
  const changed = kept.stars.some((s) => s > 0);
  report('a reload keeps the lives and the stars', JSON.stringify(after) === JSON.stringify(kept) && changed,
    `before lives ${kept.lives}, stars of level 1 ${kept.stars[0]}; after lives ${after.lives}, stars ${after.stars[0]}`);

  // A second tab plays, but without saving, and says so.
  const second = await context.newPage();
  watch(second, 'second tab');
  await second.goto(url);
  state = await waitFor(second, 'the title in a second tab', (s) => s.scene === 'menu');
  await second.waitForTimeout(500);
  await second.screenshot({ path: join(shotsDir, '10-second-tab.png') });
  const notice = await second.evaluate(() => Module.qvProbe().notice || '');
  report('a second tab does not own the profile and says so', state.profileOwned === false && /not be saved/.test(notice), notice);
  await second.close();

  // Installable: the manifest reads without errors and names icons; offline: with the network gone, the page
  // starts again from the service worker's copy.
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  const parsed = JSON.parse(manifest.data || '{}');
  report('the web app manifest reads without errors', manifest.errors.length === 0 && parsed.display === 'fullscreen' &&
    parsed.icons.length > 0, manifest.errors.map((e) => e.message).join('; '));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000);  // the worker's copy of every file is made
  // What the browser itself weighs before it offers to install a page (the manifest, its icons, the worker).
  const installable = await cdp.send('Page.getInstallabilityErrors');
  report('the browser finds the page installable', installable.installabilityErrors.length === 0,
    installable.installabilityErrors.map((e) => e.errorId).join(', '));
  await context.setOffline(true);
  await page.reload();
  state = await waitFor(page, 'the title with no network', (s) => s.scene === 'menu' && s.buttons.some((b) => b.path.endsWith('/Play')));
  await shot(page, '11-offline.png');
  report('the page starts with no network', state.scene === 'menu');
  await context.setOffline(false);

  report('no console error', errors.length === 0, errors.slice(0, 5).join(' | '));
} catch (error) {
  report('the browser session', false, `${error.stack || error}${errors.length ? '\nconsole errors: ' + errors.join(' | ') : ''}`);
  await context?.pages()[0]?.screenshot({ path: join(shotsDir, 'failure.png') }).catch(() => {});
} finally {
  await context?.close().catch(() => {});
  server.kill();
  rmSync(profileDir, { recursive: true, force: true });
}
writeFileSync(join(shotsDir, 'results.txt'), results.join('\n') + '\n');
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
