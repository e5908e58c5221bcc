// The browser build's smoke test in headless Chromium (Debian's, through playwright-core):
// the page loads and draws, a press on Play and a tap launch the ship, the sound runs after
// the first touch, the saved progress is read back from IndexedDB after a reload, the bot
// wins a level, every page shape is filled edge to edge (no bars), and the console shows no
// error. Also takes screenshots of the main menu and of a level being played at five shapes
// (OUT_DIR/web-WxH-menu.png, web-WxH-play.png), measures the time to the first frame and the
// frame step (the engine frame and issuing its drawing) while the bot plays level 50.
//   node tools/web/smoke.mjs SITE_DIR OUT_DIR [LOADS]
// Prints one line per check and "N passed, N failed"; exits 1 when a check failed.
import {chromium} from 'playwright-core';
import {mkdtempSync, rmSync, mkdirSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {startServer} from './serve.mjs';

const [site, out, loadsArg] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node smoke.mjs SITE_DIR OUT_DIR [LOADS]');
  process.exit(2);
}
mkdirSync(out, {recursive: true});
const loads = Number(loadsArg ?? 5);
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

const server = await startServer(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
let passed = 0, failed = 0;
const check = (ok, what, detail = '') => {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
};

// A browser with its own fresh profile; `errors` collects console errors and page errors.
async function open(viewport) {
  const dir = mkdtempSync(join(tmpdir(), 'zorvane-chromium-'));
  const context = await chromium.launchPersistentContext(dir, {executablePath: '/usr/bin/chromium', headless: true, args, viewport});
  const page = context.pages()[0] ?? await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  return {page, errors, close: async () => { await context.close(); rmSync(dir, {recursive: true, force: true}); }};
}
const state = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._zv_web_state())));
async function load(page) {
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun && JSON.parse(Module.UTF8ToString(Module._zv_web_state())).frame >= 1,
                             null, {timeout: 60000, polling: 'raf'});
  return Date.now() - start;
}
async function tap(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(60);
  await page.mouse.up();
}
// A bar is an edge band (4 px) of one flat colour that is black, as the page behind the
// canvas; the sky's gradient and stars never leave a whole band flat black.
async function edgeBars(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const flatBlack = (x, y, w, h) => {
      const d = g.getImageData(x, y, w, h).data;
      for (let i = 0; i < d.length; i += 4) if (d[i] > 2 || d[i + 1] > 2 || d[i + 2] > 2) return false;
      return true;
    };
    const W = img.width, H = img.height, b = 4;
    return [['top', flatBlack(0, 0, W, b)], ['bottom', flatBlack(0, H - b, W, b)],
            ['left', flatBlack(0, 0, b, H)], ['right', flatBlack(W - b, 0, b, H)]]
        .filter(([, bar]) => bar).map(([edge]) => edge);
  }, png);
}
const audioState = (page) => page.evaluate(() => {
  const ctx = Module.SDL2 && Module.SDL2.audioContext;
  return ctx ? ctx.state : 'none';
});
async function until(page, test, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const s = await state(page);
    if (test(s) || Date.now() > end) return s;
    await page.waitForTimeout(100);
  }
}

try {
  // Play on a phone-shaped page.
  const phone = await open({width: 360, height: 800});
  const firstLoad = await load(phone.page);
  let s = await state(phone.page);
  check(s.screen[0] === 360 && s.screen[1] === 800, 'the game fills the page', `screen ${s.screen}`);
  await phone.page.waitForTimeout(1000);
  await phone.page.screenshot({path: join(out, 'menu-360x800.png')});
  // The main menu's Play sits in the middle of the lower half; then any tap launches.
  for (let i = 0; i < 5 && s.stage !== 'Play'; i++) {
    await tap(phone.page, 180, 440);
    s = await until(phone.page, (v) => v.stage === 'Play', 1500);
  }
  check(s.stage === 'Play', 'a press on Play starts a level', `stage ${s.stage}`);
  await phone.page.waitForTimeout(1500);
  const orbit = (await state(phone.page)).speed ?? 0;
  let launched = null;
  for (let i = 0; i < 5 && !launched; i++) {
    await tap(phone.page, 180, 500);
    const v = await until(phone.page, (x) => (x.speed ?? 0) > Math.max(1, orbit * 3), 1500);
    if ((v.speed ?? 0) > Math.max(1, orbit * 3)) launched = v;
  }
  check(!!launched, 'a tap launches the ship', `orbit speed ${orbit.toFixed(2)}, then ${launched ? launched.speed.toFixed(2) : 'no launch'}`);
  const sound = await audioState(phone.page);
  check(sound === 'running', 'the sound runs after the first touch', `audio context ${sound}`);
  await phone.page.screenshot({path: join(out, 'play-360x800.png')});
  // The save store's files go to IndexedDB; after a reload they are read back from there
  // (their modification time predates the reload) and the store holds the same values.
  await phone.page.waitForTimeout(500);
  await phone.page.waitForFunction(() => !Module.zvSyncState().syncing && !Module.zvSyncState().pending, null, {timeout: 10000});
  const before = (await state(phone.page)).save;
  const reloadedAt = Date.now();
  await phone.page.reload();
  await phone.page.waitForFunction(() => window.Module && Module.calledRun, null, {timeout: 60000});
  const after = await state(phone.page);
  const dbTime = await phone.page.evaluate(() => Module.FS.stat('/save/save.db').mtime.getTime());
  check(before && Object.keys(before.keys || {}).length > 0 && JSON.stringify(after.save) === JSON.stringify(before),
        'the save store is the same after a reload', `${Object.keys((before && before.keys) || {}).length} keys`);
  check(dbTime < reloadedAt, 'the save file was read back from IndexedDB',
        `written ${reloadedAt - dbTime} ms before the reload`);
  check(phone.errors.length === 0, 'no console error on the phone page', phone.errors.slice(0, 3).join(' | '));
  await phone.close();

  // The bot wins a level on a fresh page.
  const botPage = await open({width: 390, height: 844});
  await load(botPage.page);
  await botPage.page.waitForTimeout(500);
  const started = await botPage.page.evaluate(() => Module._zv_web_autoplay(1));
  s = await until(botPage.page, (v) => (v.wins ?? 0) >= 1, 90000);
  check(started === 1 && (s.wins ?? 0) >= 1, 'the bot wins a level', `wins ${s.wins}, level ${s.level}`);
  check(botPage.errors.length === 0, 'no console error while the bot plays', botPage.errors.slice(0, 3).join(' | '));
  await botPage.close();

  // Every shape: filled edge to edge, the main menu and a level being played.
  for (const [w, h] of [[360, 800], [390, 844], [412, 915], [768, 1024], [1280, 720]]) {
    const p = await open({width: w, height: h});
    await load(p.page);
    await p.page.waitForTimeout(1200);
    s = await state(p.page);
    const menuBars = await edgeBars(p.page);
    await p.page.screenshot({path: join(out, `web-${w}x${h}-menu.png`)});
    await p.page.evaluate(() => Module._zv_web_autoplay(3));
    await until(p.page, (v) => v.stage === 'Play', 5000);
    await p.page.waitForTimeout(2500);
    const playBars = await edgeBars(p.page);
    await p.page.screenshot({path: join(out, `web-${w}x${h}-play.png`)});
    check(s.screen[0] === w && s.screen[1] === h && menuBars.length === 0 && playBars.length === 0,
          `the game fills a ${w}x${h} page`, `screen ${s.screen}, bars on the menu [${menuBars}], in play [${playBars}]`);
    check(p.errors.length === 0, `no console error at ${w}x${h}`, p.errors.slice(0, 3).join(' | '));
    await p.close();
  }

  // The frame step while the bot plays level 50 (the page shape of a phone).
  const bench = await open({width: 390, height: 844});
  await load(bench.page);
  await bench.page.waitForTimeout(500);
  await bench.page.evaluate(() => Module._zv_web_autoplay(50));
  await until(bench.page, (v) => v.stage === 'Play', 5000);
  await bench.page.evaluate(() => Module._zv_web_autoplay(-1));  // counts from here
  await bench.page.waitForTimeout(8000);
  s = await state(bench.page);
  console.log(`frame step, level 50: median ${s.steps.medianMs.toFixed(2)} ms, p95 ${s.steps.p95Ms.toFixed(2)} ms over ${s.steps.count} frames`);
  await bench.close();

  // A desktop-shaped page, and the time to the first frame over fresh loads.
  const desk = await open({width: 1280, height: 720});
  const times = [firstLoad];
  for (let i = 1; i < loads; i++) times.push(await load(desk.page));
  s = await state(desk.page);
  check(s.screen[0] === 1280 && s.screen[1] === 720, 'the game fills a wide page', `screen ${s.screen}`);
  await desk.page.waitForTimeout(1000);
  await desk.page.screenshot({path: join(out, 'menu-1280x720.png')});
  check(desk.errors.length === 0, 'no console error on the wide page', desk.errors.slice(0, 3).join(' | '));
  await desk.close();
  times.sort((a, b) => a - b);
  console.log(`first frame: median ${times[Math.floor(times.length / 2)]} ms over ${times.length} loads (${times.join(', ')})`);
} catch (e) {
  check(false, 'the smoke test ran to its end', String(e));
} finally {
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
